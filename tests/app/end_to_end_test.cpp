// The real interactive program, started as a child process under SDL's offscreen video driver,
// fed real SDL events through --events: the frame after a page turn, the disk audio after a
// sound starts, running on with no audio device, stopping with no display, and the tour.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/mixer.h"
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/png.h"
#include "support/frame_compare.h"
#include "app/tour.h"
#include "narration/pages.h"
#include "runtime/media.h"
#include "support/real_book.h"
#include "support/file_text.h"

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
  ASSERT_EQ(run(dir, kWindowEnv, "--script turn.scn"), 0) << fileText(dir / "err.txt");
  ASSERT_EQ(run(dir, kWindowEnv, "--script still.scn"), 0) << fileText(dir / "err.txt");
  ASSERT_EQ(run(dir, kWindowEnv, "--window 1024x768 --events events.txt"), 0)
      << fileText(dir / "err.txt");
  EXPECT_EQ(fileText(dir / "err.txt"), "") << "the press found forward.butt";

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
  // silence, then the tone. The disk driver paces itself a little ahead of real time (5 ms
  // per 5.3 ms buffer) so that the file stays small and keeps the sound's place.
  fs::path dir = scratch();
  write(dir / "events.txt", "72 quit\n");
  std::string env = "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=disk "
                    "SDL_DISKAUDIOFILE=audio.raw SDL_DISKAUDIODELAY=5";
  ASSERT_EQ(run(dir, env, "--content '" + kChime + "' --events events.txt"), 0)
      << fileText(dir / "err.txt");
  EXPECT_EQ(fileText(dir / "err.txt").find("no audio device"), std::string::npos);
  std::string raw = fileText(dir / "audio.raw");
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
  EXPECT_NEAR(std::sqrt(sum / 24000), 0.5 * Mixer::kHeadroom / std::sqrt(2.0), 0.05 * Mixer::kHeadroom);
  EXPECT_LT(sideDiff, 1e-6) << "a mono sound at pan 0 is the same on both sides";
}

TEST(EndToEnd, WithNoAudioDeviceTheBookRunsOnSilentAndSaysSoOnce) {
  fs::path dir = scratch();
  write(dir / "events.txt", "30 shot frame.png\n31 quit\n");
  ASSERT_EQ(run(dir, "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software "
                     "SDL_AUDIODRIVER=no_such_driver",
                "--content '" + kChime + "' --events events.txt"),
            0);
  std::string err = fileText(dir / "err.txt");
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
    std::string err = fileText(dir / "err.txt");
    std::size_t at = err.find("hideaway: no display");
    EXPECT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find("hideaway: ", at + 1), std::string::npos) << "one line: " << err;
    EXPECT_NE(err.find("./run-book.sh --tour DIR", at), std::string::npos) << err;
  }
}

TEST(EndToEnd, FrameStatsGiveOneLineAtExitForTheWindowAndTheTour) {
  // The window for two seconds of the chime book, the tour for 36 ticks of it: each prints, at
  // exit, the frames it drew and their draw times as shares of a frame, ordered, and the CPU
  // the process used per second.
  fs::path dir = scratch();
  write(dir / "events.txt", "48 quit\n");
  write(dir / "steps.scn", "tick 30\nshot still.png\ntick 6\n");
  struct Case {
    const char* name;
    std::string env, args;
    int minFrames, maxFrames;
  };
  const int tourFrames = 36 / kTourFrameEvery + 1;  // and the named shot
  const Case cases[] = {
      {"window", kWindowEnv, "--content '" + kChime + "' --events events.txt --frame-stats", 1,
       1000},
      {"tour", "SDL_AUDIODRIVER=dummy",
       "--content '" + kChime + "' --window 320x240 --tour tour --tour-steps steps.scn --frame-stats",
       tourFrames, tourFrames},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(run(dir, c.env, c.args), 0) << c.name << ": " << fileText(dir / "err.txt");
    std::string out = fileText(dir / "out.txt");
    std::size_t at = out.find("hideaway: frame stats: ");
    ASSERT_NE(at, std::string::npos) << c.name << ": " << out;
    EXPECT_EQ(out.find("hideaway: frame stats: ", at + 1), std::string::npos) << "one line: " << out;
    int frames = 0;
    double median = -1, p99 = -1, worst = -1, budget = 0, cpu = -1;
    ASSERT_EQ(std::sscanf(out.c_str() + at,
                          "hideaway: frame stats: frames %d, draw median %lf, p99 %lf, worst %lf "
                          "of %lf ms; cpu %lf s/s",
                          &frames, &median, &p99, &worst, &budget, &cpu),
              6)
        << c.name << ": " << out;
    EXPECT_GE(frames, c.minFrames) << c.name;
    EXPECT_LE(frames, c.maxFrames) << c.name;
    EXPECT_GT(median, 0) << c.name;
    EXPECT_LE(median, p99) << c.name;
    EXPECT_LE(p99, worst) << c.name;
    EXPECT_NEAR(budget, 16.7, 0.1) << c.name;
    EXPECT_GT(cpu, 0) << c.name;
  }
}

TEST(EndToEnd, TourWritesNumberedFramesTheWholeMixItsShotsAndItsLog) {
  // Steps of the tour's own kind on the chime book: 30 + 6 ticks, a frame every
  // kTourFrameEvery, a named shot beside them and what the steps dump in tour.txt.
  fs::path dir = scratch();
  write(dir / "steps.scn", "# steps\ntick 30\nshot still.png\n\ndump global:ticks\ntick 6\n");
  ASSERT_EQ(run(dir, "SDL_AUDIODRIVER=dummy",
                "--content '" + kChime + "' --window 320x240 --tour tour --tour-steps steps.scn"),
            0)
      << fileText(dir / "err.txt");
  const int ticks = 36, frames = ticks / kTourFrameEvery;
  char name[32];
  std::snprintf(name, sizeof name, "frame%04d.png", frames);
  EXPECT_TRUE(fs::exists(dir / "tour" / name));
  std::snprintf(name, sizeof name, "frame%04d.png", frames + 1);
  EXPECT_FALSE(fs::exists(dir / "tour" / name));
  Frame f = png(dir / "tour/frame0001.png");
  EXPECT_EQ(f.width, 320);
  EXPECT_EQ(f.at(160, 120) & 0xffffff, 0xe0a020u);
  EXPECT_EQ(png(dir / "tour/still.png").width, 320);
  EXPECT_EQ(fileText(dir / "tour/tour.txt"), "global:ticks = 30\n");
  // The header, then 2000 stereo 16-bit frames per tick.
  EXPECT_EQ(fs::file_size(dir / "tour/tour.wav"), kWavHeader + std::uintmax_t(ticks) * 2000 * 4);
}

TEST(EndToEnd, TourStopsAtTheFirstStepThatCannotBeDone) {
  // Nothing of the tour is skipped: a clip the book does not hold, a wait that runs out, a
  // failed expect or a bad line ends it with exit code 2 and the line, after what ran before.
  struct Case {
    const char* what;
    const char* steps;
    std::vector<std::string> said;
    int frames;  // written before the stop
  };
  for (const Case& c : std::vector<Case>{
           {"a clip not there", "tick 3\n\npress no.such.clip\ntick 30\n",
            {"line 3:", "no.such.clip", "tour.scn line 3"}, 1},
           {"a wait that runs out", "tick 3\nwait 6 until no.such.clip\ntick 30\n",
            {"line 2: not so after 6 ticks: no.such.clip"}, 3},
           {"an expect that fails", "tick 3\nexpect root:frame == 99\ntick 30\n",
            {"line 2: expect root:frame == 99 failed"}, 1},
           {"a bad line", "tick 3\n\ntick many\n", {"line 3: tick takes a count"}, 1},
       }) {
    SCOPED_TRACE(c.what);
    fs::path dir = scratch();
    write(dir / "tour.scn", c.steps);
    EXPECT_EQ(run(dir, "SDL_AUDIODRIVER=dummy",
                  "--content '" + kChime + "' --window 320x240 --tour tour --tour-steps tour.scn"),
              2);
    std::string err = fileText(dir / "err.txt");
    for (const std::string& piece : c.said) EXPECT_NE(err.find(piece), std::string::npos) << err;
    char name[32];
    std::snprintf(name, sizeof name, "frame%04d.png", c.frames);
    EXPECT_TRUE(fs::exists(dir / "tour" / name));
    std::snprintf(name, sizeof name, "frame%04d.png", c.frames + 1);
    EXPECT_FALSE(fs::exists(dir / "tour" / name)) << "nothing ran after the stop";
  }
}

// What the tour's dumps said at one moment: the tick, the stop, the strip and its target.
struct TourNote {
  long tick = 0;
  int stop = 0;
  double x = 0, target = 0;
};
std::vector<TourNote> tourNotes(const fs::path& log) {
  std::vector<TourNote> notes;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    std::size_t eq = line.find(" = ");
    if (eq == std::string::npos) continue;
    std::string item = line.substr(0, eq);
    double v = std::atof(line.c_str() + eq + 3);
    if (item == "global:ticks") notes.push_back({long(v)});
    else if (notes.empty()) continue;
    else if (item == "root:setNow") notes.back().stop = int(v);
    else if (item == "cam1.cam2:x") notes.back().x = v;
    else if (item == "root:goX") notes.back().target = v;
  }
  return notes;
}

std::vector<std::int16_t> wavSamples(const fs::path& file) {
  std::string bytes = fileText(file);
  std::vector<std::int16_t> s(bytes.size() > kWavHeader ? (bytes.size() - kWavHeader) / 2 : 0);
  std::memcpy(s.data(), bytes.data() + kWavHeader, s.size() * 2);
  return s;
}

// How alike the left channel of `mix`, from stereo frame `at`, is to `voice` from sample
// `from`: their normalised correlation (1: the same shape).
double likeness(const std::vector<std::int16_t>& mix, std::size_t at, const SoundData& voice,
                std::size_t from) {
  double xy = 0, xx = 0, yy = 0;
  for (std::size_t i = from; i < voice.samples.size() && 2 * (at + i - from) < mix.size(); ++i) {
    double x = voice.samples[i], y = mix[2 * (at + i - from)];
    xy += x * y, xx += x * x, yy += y * y;
  }
  return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

TEST(EndToEnd, TheTourReadsEveryPageAtItsStopAndEndsAtRestOnTheLast) {
  // The book's own tour, small: the camera at rest at stops 1 to 10 in turn with a frame
  // written there, each page's voice in the mix from the tick of its press, and the run
  // ending on stop 10 at rest.
  fs::path dir = scratch();
  ASSERT_EQ(run(dir, "SDL_AUDIODRIVER=dummy", "--window 256x192 --tour tour"), 0)
      << fileText(dir / "err.txt");
  std::vector<TourNote> notes = tourNotes(dir / "tour/tour.txt");
  const int stops = stopCount();
  ASSERT_EQ(notes.size(), std::size_t(stops) + 1) << "one note at each stop and one at the end";
  for (std::size_t k = 0; k < notes.size(); ++k) {
    const TourNote& n = notes[k];
    SCOPED_TRACE("note " + std::to_string(k + 1) + " at tick " + std::to_string(n.tick));
    EXPECT_EQ(n.stop, std::min<int>(int(k) + 1, stops));
    EXPECT_LE(std::fabs(n.x - n.target), 0.5) << "the camera at rest";
    if (k > 0) {
      EXPECT_GT(n.tick, notes[k - 1].tick);
    }
    // The frame written at or after that tick, before anything moves but the page's words;
    // at the end, the last one written, the camera having rested for a moment.
    const bool last = k + 1 == notes.size();
    char name[32];
    std::snprintf(name, sizeof name, "frame%04ld.png",
                  (n.tick + (last ? 0 : kTourFrameEvery - 1)) / kTourFrameEvery);
    EXPECT_EQ(png(dir / "tour" / name).width, 256) << name;
  }

  // Page p is pressed at stop p + 1 on its note's tick: from the next tick on the mix holds
  // the page's voice from its second frame on, as the voice test measures it sample for
  // sample. Here, with the house's own sounds under it, its shape shows at that place and not
  // half a second away.
  std::vector<std::int16_t> mix = wavSamples(dir / "tour/tour.wav");
  ASSERT_EQ(mix.size(), std::size_t(notes.back().tick) * 2000 * 2);
  for (int page = 1; page < stops; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    SoundData voice;
    std::string error;
    ASSERT_TRUE(decodeOgg(std::string(HIDEAWAY_CONTENT_DIR) + "/" + voiceFile(page), 48000,
                          voice, error))
        << error;
    const std::size_t at = std::size_t(notes[std::size_t(page)].tick) * 2000;
    double here = likeness(mix, at, voice, 2000), away = likeness(mix, at + 24000, voice, 2000);
    EXPECT_GT(here, 0.6) << "away: " << away;
    EXPECT_LT(away, 0.3) << "here: " << here;
  }
}

TEST(EndToEnd, AWindowLargerThanTheDisplayIsFittedToItInItsShape) {
  // SDL's offscreen driver has a 1024x768 display.
  struct Case {
    const char* window;
    int width, height;
  };
  for (const Case& c : {Case{"5000x5000", 768, 768}, Case{"5000x2500", 1024, 512},
                        Case{"800x600", 800, 600}}) {
    SCOPED_TRACE(c.window);
    fs::path dir = scratch();
    write(dir / "events.txt", "2 shot frame.png\n3 quit\n");
    ASSERT_EQ(run(dir, kWindowEnv,
                  "--content '" + kChime + "' --window " + c.window + " --events events.txt"),
              0)
        << fileText(dir / "err.txt");
    Frame f = png(dir / "frame.png");
    EXPECT_EQ(f.width, c.width);
    EXPECT_EQ(f.height, c.height);
  }
}

TEST(EndToEnd, EscapeClosesTheBookOnADesktopAndIsTheBooksBackKeyOnArm) {
  // Escape on tick 150 of the real book, a shot on 200, quit on 260. On a desktop arch the
  // window has closed before the shot. On ARM the book's Back handler takes it and silences
  // the book, and the window stays.
  std::string env = "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=disk "
                    "SDL_DISKAUDIOFILE=audio.raw SDL_DISKAUDIODELAY=5";
  const std::string events = "150 key escape\n200 shot after.png\n260 quit\n";

  fs::path desktop = scratch();
  write(desktop / "events.txt", events);
  ASSERT_EQ(run(desktop, env, "--arch x86_64 --events events.txt"), 0) << fileText(desktop / "err.txt");
  EXPECT_FALSE(fs::exists(desktop / "after.png")) << "the window closed on Escape";

  fs::path arm = desktop.string() + "-arm";
  fs::remove_all(arm);
  fs::create_directories(arm);
  write(arm / "events.txt", events);
  ASSERT_EQ(run(arm, env, "--arch ARM --events events.txt"), 0) << fileText(arm / "err.txt");
  EXPECT_TRUE(fs::exists(arm / "after.png")) << "the window stayed";
  std::string raw = fileText(arm / "audio.raw");
  std::vector<float> s(raw.size() / sizeof(float));
  std::memcpy(s.data(), raw.data(), s.size() * sizeof(float));
  auto peak = [&](double from, double to) {
    float p = 0;
    for (std::size_t i = std::size_t(from * 48000) * 2; i < std::size_t(to * 48000) * 2 && i < s.size(); ++i)
      p = std::max(p, std::fabs(s[i]));
    return p;
  };
  const double seconds = double(s.size()) / 2 / 48000;
  ASSERT_GT(seconds, 9.0);
  // Before Escape the title page sounds with its ambient bed at 0.1 (no monster talks there).
  EXPECT_GT(peak(3.5, 5.5), 0.02 * Mixer::kHeadroom) << "the book sounds before Escape";
  EXPECT_EQ(peak(seconds - 2.0, seconds), 0.0f) << "and is silent after it";
}

TEST(EndToEnd, ABadContentFolderIsNamedAsGiven) {
  struct Case {
    const char* folder;
    const char* said;
  };
  for (const Case& c : {Case{"empty", "hideaway: empty: no book.json in this folder"},
                        Case{"nowhere", "hideaway: nowhere: no such content folder"}}) {
    fs::path dir = scratch();
    fs::create_directories(dir / "empty");
    write(dir / "x.scn", "tick\n");
    EXPECT_EQ(run(dir, "SDL_AUDIODRIVER=dummy", std::string("--content ") + c.folder + " --script x.scn"), 2);
    std::string err = fileText(dir / "err.txt");
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_EQ(err.find("content/book.json"), std::string::npos) << err;
  }
}

// A copy of the book with one fault: its files are named under the folder as given, in the
// one line every message of the program starts with.
TEST(EndToEnd, AFaultInABookFolderNamesItsFilesUnderTheFolderAsGiven) {
  struct Case {
    const char* what;
    void (*spoil)(const fs::path& book);
    const char* said;
  };
  const Case cases[] = {
      {"malformed JSON", [](const fs::path& b) { std::ofstream(b / "reveal.json", std::ios::app) << "\n{ oops"; },
       "hideaway: badc/reveal.json: malformed JSON"},
      {"a missing sound", [](const fs::path& b) { fs::remove(b / "sounds/ball.ogg"); },
       "badc/sounds/ball.ogg is missing"},
  };
  for (const Case& c : cases) {
    fs::path dir = scratch();
    fs::copy(HIDEAWAY_CONTENT_DIR, dir / "badc", fs::copy_options::recursive);
    c.spoil(dir / "badc");
    write(dir / "x.scn", "tick\n");
    EXPECT_EQ(run(dir, "SDL_AUDIODRIVER=dummy", "--content badc --script x.scn"), 2) << c.what;
    std::string err = fileText(dir / "err.txt");
    EXPECT_EQ(err.rfind("hideaway: ", 0), 0u) << c.what << ": " << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(err.find("content/"), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << c.what << ": one line: " << err;
    fs::remove_all(dir);
  }
}

TEST(EndToEnd, TheUsageListsTheContentFolderForEveryWayOfRunning) {
  fs::path dir = scratch();
  EXPECT_EQ(run(dir, "SDL_AUDIODRIVER=dummy", "--help"), 0);
  std::string usage = fileText(dir / "out.txt");
  // Each way of running (window, script, tour, check) starts a line with "hideaway" and takes it.
  std::size_t ways = 0;
  for (std::size_t at = usage.find("hideaway "); at != std::string::npos;
       at = usage.find("hideaway ", at + 1)) {
    std::size_t next = usage.find("hideaway ", at + 1);
    EXPECT_NE(usage.substr(at, next - at).find("--content DIR"), std::string::npos)
        << usage.substr(at, next - at);
    ++ways;
  }
  EXPECT_EQ(ways, 4u) << usage;
}

TEST(EndToEnd, WithNoAudioDriverNamedAlsaPrintsNothingOfItsOwn) {
  // No SDL_AUDIODRIVER: SDL tries its drivers, ALSA among them. Whatever opens, the only line
  // the program prints is its own, when nothing does.
  fs::path dir = scratch();
  write(dir / "events.txt", "10 quit\n");
  ASSERT_EQ(run(dir, "-u SDL_AUDIODRIVER SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software",
                "--content '" + kChime + "' --events events.txt"),
            0);
  std::string err = fileText(dir / "err.txt");
  EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
  EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// The chime book's stage is dark blue with a 100-unit bell at its centre; beyond the stage's
// edges nothing is drawn.
constexpr std::uint32_t kStageBlue = 0x203040u, kBell = 0xe0a020u;

std::uint32_t rgb(const Frame& f, int x, int y) { return f.at(x, y) & 0xffffff; }

TEST(EndToEnd, AResizedWindowShowsTheSameLayoutLetterboxedAndDrawnAtTheNewSize) {
  // A 1024x768 window made 1600x900 (as a window manager would, through SDL): the book keeps
  // its 4:3 layout, drawn 1200x900 in the middle with black on either side, as sharp as a
  // book laid out at 1200x900 (the runner's shot at that size matches it pixel for pixel).
  fs::path dir = scratch();
  write(dir / "events.txt", "20 shot before.png\n21 resize 1600 900\n30 shot after.png\n31 quit\n");
  write(dir / "big.scn", "tick 30\nshot runner.png\n");
  ASSERT_EQ(run(dir, kWindowEnv, "--content '" + kChime + "' --window 1024x768 --events events.txt"), 0)
      << fileText(dir / "err.txt");
  ASSERT_EQ(run(dir, kWindowEnv, "--content '" + kChime + "' --screen 1200x900 --script big.scn"), 0)
      << fileText(dir / "err.txt");
  Frame before = png(dir / "before.png"), after = png(dir / "after.png"), runner = png(dir / "runner.png");
  ASSERT_EQ(before.width, 1024);
  ASSERT_EQ(after.width, 1600);
  ASSERT_EQ(after.height, 900);
  EXPECT_EQ(rgb(before, 512, 384), kBell);
  for (int x : {0, 199, 1400, 1599}) EXPECT_EQ(rgb(after, x, 450), 0u) << "the margin at x " << x;
  EXPECT_EQ(rgb(after, 200, 450), kStageBlue);
  EXPECT_EQ(rgb(after, 800, 450), kBell);
  ASSERT_EQ(runner.width, 1200);
  Frame middle;
  middle.width = 1200, middle.height = 900;
  for (int y = 0; y < 900; ++y)
    for (int x = 0; x < 1200; ++x) middle.pixels.push_back(after.at(200 + x, y));
  EXPECT_EQ(differing(middle, runner), 0);
}

TEST(EndToEnd, FullScreenTogglesWithF11AndTheLayoutFollowsTheWindowItGets) {
  // A 16:9 window made full-screen on SDL's offscreen display (4:3, 1024x768) and back:
  // full-screen, the stage fills the display's width with black above and below; back, the
  // window is as it was. F does what F11 does.
  for (const std::string key : {"fullscreen", "f"}) {
    SCOPED_TRACE(key);
    fs::path dir = scratch();
    write(dir / "events.txt", "10 key " + key + "\n20 shot full.png\n21 key " + key +
                                  "\n30 shot back.png\n31 quit\n");
    ASSERT_EQ(run(dir, kWindowEnv, "--content '" + kChime + "' --window 800x450 --events events.txt"), 0)
        << fileText(dir / "err.txt");
    Frame full = png(dir / "full.png"), back = png(dir / "back.png");
    ASSERT_GT(full.width, 0);
    EXPECT_NE(full.width * 450, full.height * 800) << "the display is not of the window's shape";
    const int cx = full.width / 2, cy = full.height / 2;
    EXPECT_EQ(rgb(full, cx, cy), kBell);
    const int stageHigh = full.width * 450 / 800;  // the layout's shape, the display's width
    EXPECT_EQ(rgb(full, cx, (full.height - stageHigh) / 2 - 2), 0u) << "black above the stage";
    EXPECT_EQ(rgb(full, cx, (full.height + stageHigh) / 2 + 2), 0u) << "black below it";
    EXPECT_EQ(rgb(full, cx, (full.height - stageHigh) / 2 + 3), kStageBlue);
    ASSERT_EQ(back.width, 800);
    ASSERT_EQ(back.height, 450);
    EXPECT_EQ(rgb(back, 400, 225), kBell);
    EXPECT_EQ(rgb(back, 400, 2), kStageBlue) << "no margin in the window the book was laid out for";
  }
}

TEST(EndToEnd, TheWindowsKeysTurnReadAndMuteAsTheRunnersAndItsPlaceIsKept) {
  // Right, space and M as SDL key events in the window, and the runner's keys at the same
  // ticks: the same frame (the page turned, its reading under way, the sound button muted);
  // the window's --state file then holds the stop it came to.
  fs::path dir = scratch();
  write(dir / "events.txt",
        "100 key right\n470 key space\n480 key m\n500 shot window_keys.png\n501 quit\n");
  write(dir / "keys.scn",
        "tick 100\nkey right\ntick 370\nkey space\ntick 10\nkey m\ntick 20\n"
        "expect root:muteAll == 1\nexpect soundbank:frame == 3\nshot runner_keys.png\n");
  ASSERT_EQ(run(dir, kWindowEnv, "--script keys.scn"), 0) << fileText(dir / "err.txt");
  ASSERT_EQ(run(dir, kWindowEnv, "--window 1024x768 --state state --events events.txt"), 0)
      << fileText(dir / "err.txt");
  EXPECT_EQ(differing(png(dir / "window_keys.png"), png(dir / "runner_keys.png")), 0);
  EXPECT_EQ(fileText(dir / "state"), "hideaway-state 1\nreadMode 0\nstop 2\n");
}

TEST(EndToEnd, TheInstalledProgramOpensTheBookFromItsOwnContent) {
  // `cmake --install` into a fresh prefix: the program, its content, a desktop entry and an
  // icon. Started with no --content, it opens the installed book (a broken installed
  // book.json stops it, where the source tree's is whole), and shows the book in a window.
  fs::path dir = scratch();
  fs::path prefix = dir / "prefix";
  std::string install = "cmake --install '" HIDEAWAY_BUILD_DIR "' --prefix '" + prefix.string() +
                        "' >install.txt 2>&1";
  ASSERT_EQ(std::system(("cd '" + dir.string() + "' && " + install).c_str()), 0) << fileText(dir / "install.txt");
  const fs::path program = prefix / "bin/hideaway";
  const fs::path content = prefix / "share/hideaway/content";
  ASSERT_TRUE(fs::exists(program));
  ASSERT_TRUE(fs::exists(content / "book.json"));
  EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor/scalable/apps/hideaway.svg"));
  std::string entry = fileText(prefix / "share/applications/hideaway.desktop");
  EXPECT_NE(entry.find("\nExec=hideaway"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=hideaway"), std::string::npos) << entry;

  auto runInstalled = [&](const std::string& args) {
    std::string cmd = "cd '" + dir.string() + "' && env " + kWindowEnv + " '" + program.string() +
                      "' " + args + " >out.txt 2>err.txt";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  write(dir / "events.txt", "150 shot installed.png\n151 quit\n");
  ASSERT_EQ(runInstalled("--events events.txt"), 0) << fileText(dir / "err.txt");
  Frame f = png(dir / "installed.png");
  long notBlack = 0;
  for (std::uint32_t p : f.pixels) notBlack += (p & 0xffffff) != 0;
  EXPECT_GT(notBlack, long(f.pixels.size()) / 2) << "the book shows";

  std::string book = fileText(content / "book.json");
  write(content / "book.json", "{");
  EXPECT_EQ(runInstalled("--events events.txt"), 2);
  EXPECT_NE(fileText(dir / "err.txt").find("book.json: malformed JSON"), std::string::npos)
      << fileText(dir / "err.txt");
  write(content / "book.json", book);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace hideaway::test
