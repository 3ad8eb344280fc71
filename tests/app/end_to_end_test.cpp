// The real interactive program, started as a child process under SDL's offscreen video driver,
// fed real SDL events through --events: the frame after a page turn, the disk audio after a
// sound starts, running on with no audio device, stopping with no display, and the tour.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/png.h"
#include "app/tour.h"

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

const std::string kChime = std::string(HIDEAWAY_TEST_DIR) + "/app/books/chime";

// A fresh folder per test.
fs::path scratch() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::temp_directory_path() /
                 ("hideaway-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the program with `env` before it; its stderr goes to dir/err.txt. The exit code.
int run(const fs::path& dir, const std::string& env, const std::string& args) {
  std::string cmd = "cd '" + dir.string() + "' && env " + env + " '" HIDEAWAY_BINARY "' " + args +
                    " >out.txt 2>err.txt";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The mix's header: RIFF, the chunk kept for 64-bit sizes, fmt and data.
constexpr std::uintmax_t kWavHeader = 80;

const std::string kWindowEnv =
    "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy";

Frame png(const fs::path& file) {
  Frame f;
  EXPECT_TRUE(readPng(file.string(), f)) << file << " is not a readable PNG";
  return f;
}

// Pixels whose colour differs by more than 2 in a channel.
long differing(const Frame& a, const Frame& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  long n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift : {0, 8, 16})
      if (std::abs(int((a.pixels[i] >> shift) & 255) - int((b.pixels[i] >> shift) & 255)) > 2) {
        ++n;
        break;
      }
  return n;
}

TEST(EndToEnd, PageTurnByRealMouseEventsShowsWhatTheRunnerShows) {
  // The same press at the same tick, once as SDL mouse events in the window, once through the
  // headless runner: the frames must match, and where the runner's press turns the page (its
  // frame differs from the frame of a run without it) so must the window's.
  fs::path dir = scratch();
  write(dir / "events.txt",
        "# a press on the forward arrow once the book stands on its layout\n"
        "120 shot window_before.png\n"
        "120 press forward.butt\n"
        "168 shot window_after.png\n"
        "169 quit\n");
  write(dir / "turn.scn",
        "tick 120\nshot runner_before.png\npress forward.butt\ntick 48\nshot runner_after.png\n");
  write(dir / "still.scn", "tick 168\nshot runner_still.png\n");
  ASSERT_EQ(run(dir, kWindowEnv, "--script turn.scn"), 0) << read(dir / "err.txt");
  ASSERT_EQ(run(dir, kWindowEnv, "--script still.scn"), 0) << read(dir / "err.txt");
  ASSERT_EQ(run(dir, kWindowEnv, "--window 1024x768 --events events.txt"), 0)
      << read(dir / "err.txt");
  EXPECT_EQ(read(dir / "err.txt"), "") << "the press found forward.butt";

  Frame before = png(dir / "window_before.png"), after = png(dir / "window_after.png");
  Frame runnerBefore = png(dir / "runner_before.png"), runnerAfter = png(dir / "runner_after.png");
  Frame still = png(dir / "runner_still.png");
  ASSERT_EQ(after.width, 1024);
  ASSERT_EQ(after.height, 768);
  EXPECT_EQ(differing(before, runnerBefore), 0);
  EXPECT_EQ(differing(after, runnerAfter), 0);
  long turned = differing(runnerAfter, still);
  if (turned > 0) {
    EXPECT_GT(differing(after, still), after.width * after.height / 20)
        << "the page turn shows in the window";
  }
  // Whatever the book shows, it is a picture, not a blank.
  long notBlack = 0;
  for (std::uint32_t p : after.pixels) notBlack += (p & 0xffffff) != 0;
  EXPECT_GT(notBlack, long(after.pixels.size()) / 2);
}

TEST(EndToEnd, DiskAudioCarriesTheSoundFromWhenItStarts) {
  // The chime book's root plays a 440 Hz tone (amplitude 0.5) from its frame 24: a second of
  // silence, then the tone. The disk driver paces itself a little ahead of real time (40 ms
  // per 43 ms buffer) so that the file stays small and keeps the sound's place.
  fs::path dir = scratch();
  write(dir / "events.txt", "72 quit\n");
  std::string env = "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=disk "
                    "SDL_DISKAUDIOFILE=audio.raw SDL_DISKAUDIODELAY=40";
  ASSERT_EQ(run(dir, env, "--content '" + kChime + "' --events events.txt"), 0)
      << read(dir / "err.txt");
  EXPECT_EQ(read(dir / "err.txt").find("no audio device"), std::string::npos);
  std::string raw = read(dir / "audio.raw");
  std::vector<float> s(raw.size() / sizeof(float));
  std::memcpy(s.data(), raw.data(), s.size() * sizeof(float));
  std::size_t frames = s.size() / 2;
  std::size_t onset = 0;
  while (onset < frames && std::fabs(s[2 * onset]) < 0.01f) ++onset;
  ASSERT_LT(onset, frames) << "the tone never sounds in " << frames << " frames";
  EXPECT_GT(onset, 24000u) << "silence comes first, while the root is before frame 24";
  ASSERT_GT(frames, onset + 24000) << "half a second of tone";
  double sum = 0, sideDiff = 0;
  for (std::size_t i = onset; i < onset + 24000; ++i) {
    sum += double(s[2 * i]) * s[2 * i];
    sideDiff = std::max(sideDiff, double(std::fabs(s[2 * i] - s[2 * i + 1])));
  }
  EXPECT_NEAR(std::sqrt(sum / 24000), 0.5 / std::sqrt(2.0), 0.05);
  EXPECT_LT(sideDiff, 1e-6) << "a mono sound at pan 0 is the same on both sides";
}

TEST(EndToEnd, WithNoAudioDeviceTheBookRunsOnSilentAndSaysSoOnce) {
  fs::path dir = scratch();
  write(dir / "events.txt", "30 shot frame.png\n31 quit\n");
  ASSERT_EQ(run(dir, "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software "
                     "SDL_AUDIODRIVER=no_such_driver",
                "--content '" + kChime + "' --events events.txt"),
            0);
  std::string err = read(dir / "err.txt");
  EXPECT_NE(err.find("running silent"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  Frame f = png(dir / "frame.png");
  ASSERT_EQ(f.width, 1024);
  EXPECT_EQ(f.at(512, 384) & 0xffffff, 0xe0a020u) << "the bell at the centre of the stage";
}

TEST(EndToEnd, WithNoDisplayOneLinePointsToTheTour) {
  // A video driver that cannot start, and none at all (SDL then falls back on its offscreen
  // driver, which shows nothing to anyone). `timeout` keeps a window that opens anyway from
  // hanging the test.
  const char* envs[] = {
      "SDL_VIDEODRIVER=no_such_driver SDL_AUDIODRIVER=dummy",
      "-u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 20",
  };
  for (const char* env : envs) {
    fs::path dir = scratch();
    EXPECT_EQ(run(dir, env, "--content '" + kChime + "'"), 2) << env;
    std::string err = read(dir / "err.txt");
    std::size_t at = err.find("hideaway: no display");
    EXPECT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find("hideaway: ", at + 1), std::string::npos) << "one line: " << err;
    EXPECT_NE(err.find("--tour", at), std::string::npos) << err;
  }
}

TEST(EndToEnd, TourWritesNumberedFramesAndTheWholeMix) {
  // The chime book has no forward arrow: the tour waits out the start-up (120 + 36 ticks), skips
  // the page turns and ends 24 ticks later: 180 ticks, a frame every kTourFrameEvery.
  fs::path dir = scratch();
  ASSERT_EQ(run(dir, "SDL_AUDIODRIVER=dummy",
                "--content '" + kChime + "' --window 320x240 --tour tour"),
            0)
      << read(dir / "err.txt");
  const int ticks = 120 + 36 + 24, frames = ticks / kTourFrameEvery;
  char name[32];
  std::snprintf(name, sizeof name, "frame%04d.png", frames);
  EXPECT_TRUE(fs::exists(dir / "tour" / name));
  std::snprintf(name, sizeof name, "frame%04d.png", frames + 1);
  EXPECT_FALSE(fs::exists(dir / "tour" / name));
  Frame f = png(dir / "tour/frame0001.png");
  EXPECT_EQ(f.width, 320);
  EXPECT_EQ(f.at(160, 120) & 0xffffff, 0xe0a020u);
  // The header, then 2000 stereo 16-bit frames per tick.
  EXPECT_EQ(fs::file_size(dir / "tour/tour.wav"), kWavHeader + std::uintmax_t(ticks) * 2000 * 4);
}

TEST(EndToEnd, TourStepsNamingMissingClipsAreSkippedWhole) {
  // Steps of a tour file: the second names a clip the chime book lacks, so its ticks are
  // skipped too; the others run. 3 + 6 ticks: 3 frames.
  fs::path dir = scratch();
  write(dir / "steps.scn",
        "# steps\ntick 3\n\npress no.such.clip\ntick 30\n\n# last\ntick 2\ntick 4\n");
  ASSERT_EQ(run(dir, "SDL_AUDIODRIVER=dummy",
                "--content '" + kChime + "' --window 320x240 --tour tour --tour-steps steps.scn"),
            0)
      << read(dir / "err.txt");
  EXPECT_EQ(read(dir / "err.txt"), "");
  EXPECT_TRUE(fs::exists(dir / "tour/frame0003.png"));
  EXPECT_FALSE(fs::exists(dir / "tour/frame0004.png"));
  EXPECT_EQ(fs::file_size(dir / "tour/tour.wav"), kWavHeader + 9u * 2000 * 4);
  // A step that fails for another reason stops the tour with the line.
  write(dir / "bad.scn", "tick 3\n\ntick many\n");
  EXPECT_EQ(run(dir, "SDL_AUDIODRIVER=dummy",
                "--content '" + kChime + "' --window 320x240 --tour tour2 --tour-steps bad.scn"),
            2);
  EXPECT_NE(read(dir / "err.txt").find("line 3: tick takes a count"), std::string::npos)
      << read(dir / "err.txt");
}

}  // namespace
}  // namespace hideaway::test
