// Picking up where the reader left off, through the runner's --state: the place and the mode
// kept as they change, written whole; "continue" on the cover panning back there; a damaged,
// strange or missing file opening the cover as if there were none, with no word said.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "reading/modes_run.h"
#include "support/real_book.h"

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

// Reads in binary, so that line ends are compared as they were written. A file that cannot be
// opened gives an empty string.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A fresh folder for one case's state file.
fs::path folder(const std::string& name) {
  fs::path d = fs::path(::testing::TempDir()) / ("resume_" + name);
  // The loop over the cases uses one name again and again, and an earlier run may have left its
  // folder, so the old contents go first.
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// The wait is for the button's clip, not for the offer: it also succeeds in the cases where
// "resume" is there but not visible.
void toCover(ModesRun& run) { ASSERT_EQ(run.line("wait 300 until resume.butt"), 0); }

TEST(Resume, WhatTheFileSaysIsOfferedOnlyWhenItIsWholeAndInRange) {
  struct Case {
    const char* name;
    std::string text;  // the file's bytes; "<none>" no file, "<folder>" a folder in its place
    int offered;       // the stop continue pans to; 0 when not offered
    int mode;
  };
  const std::string head = "hideaway-state 1\n";
  // A file that is not whole loses everything: "stop 5x" also drops the good readMode after it. In
  // a whole file each value is judged alone, so a stop past the end still leaves mode 1, and mode
  // 7 falls back to 0 while stop 3 is offered. Stop 1 is never offered because the book opens
  // there. The "bytes" case gives its length, 12, since the text holds zero bytes that would
  // otherwise end it.
  const std::vector<Case> cases = {
      {"kept", head + "readMode 1\nstop 5\n", 5, 1},
      {"kept, no last newline", head + "stop 7\nreadMode 2", 7, 2},
      {"the last stop", head + "stop " + std::to_string(stopCount()) + "\n", stopCount(), 0},
      {"missing", "<none>", 0, 0},
      {"a folder", "<folder>", 0, 0},
      {"empty", "", 0, 0},
      {"no head", "stop 5\nreadMode 1\n", 0, 0},
      {"another head", "hideaway-state 2\nstop 5\n", 0, 0},
      {"bytes", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12), 0, 0},
      {"a number cut short", head + "stop 5x\nreadMode 1\n", 0, 0},
      {"a name twice", head + "stop 4\nstop 6\n", 0, 0},
      {"too long", head + std::string(5000, '#') + "\n", 0, 0},
      {"a huge number", head + "stop 99999999999999999999\n", 0, 0},
      {"the stop past the end", head + "stop " + std::to_string(stopCount() + 1) + "\nreadMode 1\n",
       0, 1},
      {"the cover", head + "stop 1\n", 0, 0},
      {"a stop below it", head + "stop -3\nreadMode 2\n", 0, 2},
      {"no such mode", head + "readMode 7\nstop 3\n", 3, 0},
      {"a negative mode", head + "readMode -1\nstop 3\n", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = folder("case");
    const fs::path file = dir / "state";
    // A folder under the file's own name makes a path that exists but cannot be read as a file.
    if (c.text == "<folder>")
      fs::create_directories(file);
    else if (c.text != "<none>")
      std::ofstream(file, std::ios::binary) << c.text;
    ModesRun run(std::nullopt, file.string());
    toCover(run);
    EXPECT_EQ(run.root().readMode, c.mode);
    EXPECT_EQ(run.root().setNow, 1) << "the book opens on its cover";
    EXPECT_EQ(run.stage().root().path("resume").visible(), c.offered != 0);
    EXPECT_EQ(run.err.str(), "") << "nothing is said about the file";
    if (!c.offered) continue;
    ASSERT_EQ(run.line("press resume.butt"), 0);
    // The pan waits for the finger to lift and starts on a tick, so the stop is looked at one tick
    // after the press.
    run.tick();
    EXPECT_EQ(run.root().setNow, c.offered);
    EXPECT_EQ(run.root().goX, stopX(c.offered));
    EXPECT_FALSE(run.stage().root().path("resume").visible());
    ASSERT_TRUE(run.until(800, [&] { return run.settled(); })) << "the camera pans there";
  }
}

TEST(Resume, ThePlaceAndTheModeAreKeptWholeAndOfferedOnTheNextOpening) {
  const fs::path dir = folder("kept");
  const fs::path file = dir / "deeper" / "state";  // its folder is made
  {
    ModesRun run(std::nullopt, file.string());
    toCover(run);
    EXPECT_FALSE(fs::exists(file)) << "nothing is written before the reader does anything";
    ASSERT_EQ(run.line("press modes.toMe.butt"), 0);
    // Three presses from stop 1 lead to stop 4. They need no wait for the camera, as setNow
    // changes with the press.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(run.line("press forward.butt"), 0);
    run.tick();
    // Read while the run is still alive, so the file does not depend on the book being closed.
    EXPECT_EQ(read(file), "hideaway-state 1\nreadMode 1\nstop 4\n");
    int others = 0;
    for (const auto& e : fs::directory_iterator(file.parent_path())) others += e.path() != file;
    EXPECT_EQ(others, 0) << "no temporary file is left beside it";
  }
  {
    // Opened again: "read to me" chosen, continue offered, and an offer not taken stands.
    ModesRun run(std::nullopt, file.string());
    toCover(run);
    EXPECT_EQ(run.root().readMode, 1);
    EXPECT_EQ(run.stage().root().path("modes.toMe").frame(), 2);
    EXPECT_EQ(run.stage().root().path("modes.myself").frame(), 1);
    EXPECT_TRUE(run.stage().root().path("resume").visible());
    // The book stands on stop 1 for these ticks, and the file must go on saying stop 4 afterwards.
    run.ticks(100);
  }
  EXPECT_EQ(read(file), "hideaway-state 1\nreadMode 1\nstop 4\n");
  {
    ModesRun run(std::nullopt, file.string());
    toCover(run);
    ASSERT_EQ(run.line("press resume.butt"), 0);
    ASSERT_TRUE(run.until(2, [&] { return run.root().setNow == 4; }));
    ASSERT_TRUE(run.until(800, [&] { return run.settled(); }));
    run.ticks(2);
    EXPECT_EQ(run.root().setNow, 4);
    ASSERT_EQ(run.readings.size(), 1u) << "read to me reads the page it came back to";
    // For stop 4, which is page 3, the bank's frame is 5.
    EXPECT_EQ(run.readings[0].bankFrame, run.root().blopper);
  }
}

TEST(Resume, ContinueHeldDownPansOnceTheFingerLifts) {
  const fs::path file = folder("held") / "state";
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the run opens it.
  std::ofstream(file) << "hideaway-state 1\nstop 3\n";
  ModesRun run(std::nullopt, file.string());
  toCover(run);
  Stage& stage = run.stage();
  // Touches without lifting, unlike a "press" line, so that what happens on touching and on
  // lifting can be told apart.
  stage.touchBegin(2, stage.pressPoint(stage.root().path("resume.butt")));
  run.ticks(5);
  EXPECT_EQ(run.root().setNow, 1) << "a second press would not land while the finger is down";
  // The offer goes as soon as it is touched, while the pan is still to come.
  EXPECT_FALSE(stage.root().path("resume").visible());
  stage.touchEnd(2);
  run.tick();
  EXPECT_EQ(run.root().setNow, 3);
}

TEST(Resume, AutoPlayWaitsOnTheCoverWhileContinueIsOfferedThenGoesOnFromThere) {
  const fs::path file = folder("auto") / "state";
  std::ofstream(file) << "hideaway-state 1\nreadMode 2\nstop 6\n";
  ModesRun run(std::nullopt, file.string());
  toCover(run);
  EXPECT_EQ(run.root().readMode, 2);
  run.ticks(600);
  EXPECT_EQ(run.root().setNow, 1) << "the offer is not turned away by itself";
  ASSERT_EQ(run.line("press resume.butt"), 0);
  // Stop 7 is reached only by auto-play's own turn from stop 6. The single reading, made at stop
  // 6, shows that the page was read before that turn and that page 7's stop has not been read yet.
  ASSERT_TRUE(run.until(3000, [&] { return run.root().setNow == 7; }));
  ASSERT_EQ(run.readings.size(), 1u);
  EXPECT_EQ(run.readings[0].stop, 6);
}

TEST(Resume, AFileThatCannotBeWrittenIsSaidOnceAndTheBookReadsOn) {
  const fs::path dir = folder("unwritable");
  // With a plain file where the state's folder should be, neither the folder nor the file in it
  // can be made.
  std::ofstream(dir / "plain") << "a file, not a folder";
  ModesRun run(std::nullopt, (dir / "plain" / "state").string());
  toCover(run);
  // Three changes of place give three reasons to write, and still only one message may come.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(run.line("press forward.butt"), 0);
    run.tick();
  }
  EXPECT_EQ(run.root().setNow, 4);
  const std::string said = run.err.str();
  EXPECT_NE(said.find("cannot keep the book's place"), std::string::npos) << said;
  // The first line break must be the last character. On empty text both sides would be npos and
  // equal, so the check above, that something was said, is needed as well.
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
}

TEST(Resume, TheRunnerKeepsNothingUnlessAsked) {
  // Neither a mode nor a state file is given, so the book has to start in mode 0 with nothing to
  // continue.
  ModesRun run(std::nullopt);
  toCover(run);
  EXPECT_FALSE(run.stage().root().path("resume").visible());
  EXPECT_EQ(run.root().readMode, 0);
}

}  // namespace
}  // namespace hideaway::test
