// --record and --replay: the window's input, pushed into SDL's queue as real events, is written
// down as it comes; the runner that plays the recording has the window's whole clip tree at the
// tick the window closed on, and so does the window that plays it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/clip_query.h"
#include "app/front_end.h"
#include "app/recording.h"
#include "app/scenario.h"
#include "book/open_book.h"
#include "support/window_probe.h"

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

fs::path scratch(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("hideaway-replay-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / name;
}

double number(Stage& stage, const std::string& path, const std::string& prop) {
  Value v;
  std::string why;
  EXPECT_TRUE(readProperty(stage, path, prop, v, why)) << why;
  return std::holds_alternative<double>(v) ? std::get<double>(v) : -1;
}

// The window run until its stage has run `ticks` ticks: its tree and tick then.
struct WindowEnd {
  std::vector<std::string> tree;
  long tick = 0;
  double bedFrame = 0, stop = 0;
};
WindowEnd runWindowTo(const Options& options, long ticks) {
  WindowEnd end;
  EXPECT_EQ(runWindow(options, [&](Stage& stage, long) {
              if (stage.ticks() < ticks) return true;
              end.tree = treeState(stage);
              end.tick = stage.ticks();
              end.bedFrame = number(stage, "#panel3arrow_116", "frame");
              end.stop = number(stage, "root", "setNow");
              return false;
            }),
            0);
  return end;
}

// The runner playing the recording, then ticking on to `tick`: its tree then.
std::vector<std::string> runnerTree(const fs::path& recordingFile, long tick) {
  Recording recording;
  std::string why;
  EXPECT_TRUE(readRecording(recordingFile.string(), recording, why)) << why;
  EXPECT_LE(recording.ticks, tick);
  std::unique_ptr<Book> book = openBook(HIDEAWAY_CONTENT_DIR);
  Options options;
  options.screen = recording.device.screen;
  options.fullScreen = recording.device.fullScreen;
  options.arch = recording.device.arch;
  std::ostringstream out, err;
  Scenario scenario(*book, options, out, err);
  EXPECT_EQ(scenario.playRecording(recording, recordingFile.string()), 0) << err.str();
  EXPECT_EQ(scenario.runLine(1, "tick " + std::to_string(tick - recording.ticks)), 0) << err.str();
  EXPECT_EQ(scenario.stage().ticks(), tick);
  return treeState(scenario.stage());
}

TEST(WindowReplay, TheRunnerAndTheWindowPlayingARecordingHaveTheWindowsTreeAtItsLastTick) {
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  // Real events at given ticks: focus lost and found, a key, the page turned by the mouse, the
  // bed pulled open by the mouse and held, a finger tapped beside it. The window is 1000x700,
  // so that its points are not whole numbers on the stage: the stage, 1024x768 scaled by
  // 700/768, stands 33.3 pixels from the left; the bed's handle is at (629, 545) on the stage.
  const fs::path events = scratch("events.txt"), recorded = scratch("recorded.scn"),
                 again = scratch("again.scn");
  std::ofstream(events) << "20 window focus-lost\n"
                           "24 window focus-gained\n"
                           "30 key other\n"
                           "120 press forward.butt\n"
                           "250 mouse down 606 497\n"
                           "252 mouse move 606 456\n"
                           "255 mouse move 606 365\n"
                           "258 mouse move 606 228\n"
                           "262 finger down 1 100 100\n"
                           "264 finger up 1 100 100\n";
  Options options;
  options.window = Size{1000, 700};
  options.content = HIDEAWAY_CONTENT_DIR;
  options.events = events.string();
  options.record = recorded.string();
  const WindowEnd window = runWindowTo(options, 280);
  // The input did what it says: the page turned, the bed is held open.
  EXPECT_EQ(window.stop, 2);
  EXPECT_GT(window.bedFrame, 1);
  ASSERT_FALSE(window.tree.empty());

  Recording recording;
  std::string why;
  ASSERT_TRUE(readRecording(recorded.string(), recording, why)) << why;
  EXPECT_EQ(recording.ticks, window.tick);  // to the tick the window closed on
  EXPECT_EQ(recording.device.screen.width, 1000);
  EXPECT_EQ(recording.device.screen.height, 700);
  EXPECT_GE(recording.inputs.size(), 10u);

  EXPECT_EQ(runnerTree(recorded, window.tick), window.tree);

  // The window playing it: the same tree at whatever tick it closes on as the runner's there,
  // and its own recording holds the input it played. The window's own mouse waits meanwhile: a
  // press on the forward arrow that reached the book would turn a second page.
  const fs::path meanwhile = scratch("meanwhile.txt");
  std::ofstream(meanwhile) << "200 press forward.butt\n";
  Options replay;
  replay.content = HIDEAWAY_CONTENT_DIR;
  replay.events = meanwhile.string();
  replay.replay = recorded.string();
  replay.record = again.string();
  const WindowEnd played = runWindowTo(replay, recording.ticks);
  EXPECT_GT(played.bedFrame, 1);
  EXPECT_EQ(played.stop, 2);
  EXPECT_EQ(runnerTree(recorded, played.tick), played.tree);
  Recording second;
  ASSERT_TRUE(readRecording(again.string(), second, why)) << why;
  ASSERT_EQ(second.inputs.size(), recording.inputs.size());
  for (std::size_t i = 0; i < second.inputs.size(); ++i) {
    EXPECT_EQ(second.inputs[i].tick, recording.inputs[i].tick);
    EXPECT_EQ(inputLine(second.inputs[i].call), inputLine(recording.inputs[i].call));
  }
  fs::remove_all(events.parent_path());
}

}  // namespace
}  // namespace hideaway::test
