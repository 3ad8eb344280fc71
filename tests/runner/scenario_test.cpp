// The scenario runner: commands, paths, properties, output format, errors and exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "app/clip_query.h"
#include "app/scenario.h"
#include "book/open_book.h"
#include "support/temp_content.h"

namespace hideaway::test {
namespace {

// The scenario is built from the book and both streams, and members are initialised in the order
// they are declared, so it has to stay last.
struct ProbeRun {
  std::unique_ptr<Book> book = openBook(std::string(HIDEAWAY_TEST_DIR) + "/scenarios/books/probe");
  std::ostringstream out, err;
  Scenario scenario{*book, Options{}, out, err};
  // Runs the lines; returns the first non-zero code, or 0.
  int lines(const std::vector<std::string>& ls) {
    // Numbering starts again at 1 with each call, so the line in a message counts from the start
    // of that call's list.
    int n = 0;
    for (const std::string& l : ls)
      if (int code = scenario.runLine(++n, l)) return code;
    return 0;
  }
};

// A tiny negative such as -0.0000001 rounds to zero at six decimals and must then lose its sign,
// as -0.0 does. Large values stay in plain digits: 1e7 gives 10000000, without an exponent.
TEST(Scenario, NumbersPrintWithUpToSixDecimalsAndNoTrailingZeros) {
  struct Case { double v; const char* s; };
  for (const Case& c : std::vector<Case>{{-16, "-16"}, {0.2, "0.2"}, {1.0 / 6, "0.166667"},
                                         {-0.0, "0"}, {-0.0000001, "0"}, {1e7, "10000000"},
                                         {0.1488, "0.1488"}, {2.5, "2.5"}})
    EXPECT_EQ(formatNumber(c.v), c.s) << c.v;
}

// The root starts at frame 1, so three ticks bring it to 4. The ^ steps up to the parent, so
// probe.button.^ is the probe itself. An empty label still prints its "= " with the trailing
// space.
TEST(Scenario, DumpPrintsOneLinePerItemAsWritten) {
  ProbeRun r;
  ASSERT_EQ(r.lines({"tick 3", "dump root:frame probe:x probe.button.^:class global:volume "
                     "root:label probe:playing"}), 0)
      << r.err.str();
  EXPECT_EQ(r.out.str(),
            "root:frame = 4\nprobe:x = 100\nprobe.button.^:class = probe_clip\n"
            "global:volume = 1\nroot:label = \nprobe:playing = true\n");
}

// A failed expectation returns 1, which keeps it apart from the 2 of a line that cannot be carried
// out. The ~= case is off by 0.0000001 and still passes.
TEST(Scenario, ExpectPassesSilentlyAndFailsWithLineExpectedAndActual) {
  ProbeRun r;
  EXPECT_EQ(r.lines({"expect root:frame == 1", "expect probe:x ~= 100.0000001",
                     "expect probe:playing == true", "expect root:label == \"\"",
                     "expect probe:x >= 100"}), 0)
      << r.err.str();
  EXPECT_EQ(r.err.str(), "");
  ProbeRun f;
  EXPECT_EQ(f.lines({"# a comment", "", "tick 2", "expect root:frame == 7"}), 1);
  EXPECT_EQ(f.err.str(),
            "line 4: expect root:frame == 7 failed: expected == 7, actual 3\n");
}

// Covers paths that lead nowhere or to several clips, unknown words, and numbers out of range or
// of the wrong form.
TEST(Scenario, ErrorsNameTheLineAndExitWithTwo) {
  struct Case { std::string line; std::string piece; };
  std::vector<Case> cases = {
      {"dump cam9:x", "root has no child 'cam9'"},
      {"dump probe:wobble", "unknown property 'wobble'"},
      {"dump #probe_clip:frame", "2 live instances of class 'probe_clip'"},
      {"dump #nothing_here:frame", "no live instance of class 'nothing_here'"},
      {"dump root.^:frame", "has no parent"},
      {"jump 3", "unknown command 'jump'"},
      {"tick many", "tick takes a count"},
      {"random 0", "random takes U in (0, 1]"},
      {"expect probe:x = 3", "unknown operator '='"},
      {"expect probe:class < 3", "compares only with == or !="},
      {"touch move 1 5", "touch move ID X Y"},
      {"touch begin 1e20 root", "touch point id must be a whole number"},
      {"touch begin 1 5 here", "touch begin takes ID PATH or ID X Y"},
      {"touch begin 1 5 2e9", "touch begin takes ID PATH or ID X Y"},
      {"touch end -3", "touch point id must be a whole number"},
      {"random seed -1", "random seed takes a whole number"},
      {"shot a.png", "cannot draw"},
  };
  for (const Case& c : cases) {
    ProbeRun r;
    EXPECT_EQ(r.lines({"tick 4", c.line}), 2) << c.line;
    EXPECT_NE(r.err.str().find("line 2: "), std::string::npos) << r.err.str();
    EXPECT_NE(r.err.str().find(c.piece), std::string::npos) << c.line << ": " << r.err.str();
  }
}

// A fixed U picks among equal parts: 0.74 * 4 = 2.96 lies in the third of four. U = 1 is allowed,
// and must give the last choice, 4, rather than run past it to 5.
TEST(Scenario, RandomCommandsSetTheSource) {
  ProbeRun r;
  ASSERT_EQ(r.lines({"random 0.74"}), 0);
  EXPECT_EQ(r.scenario.stage().random().choose(4), 3);
  ASSERT_EQ(r.lines({"random 1"}), 0);
  EXPECT_EQ(r.scenario.stage().random().choose(4), 4);
  ASSERT_EQ(r.lines({"random seed 7"}), 0);
  // A separate source with the same seed must give the same first draw, which shows that the
  // command seeds the stage's own source.
  RandomSource same;
  same.seed(7);
  EXPECT_EQ(r.scenario.stage().random().next(), same.next());
}

// The path is looked for before the first tick as well: probe is there already, so no tick runs
// and the root stays at 1. When the count runs out first, as with 2 ticks and frame 3, the command
// still returns 0.
TEST(Scenario, TickUntilStopsOnceThePathIsInTheTree) {
  // "late" is placed from the root's frame 4 on: three ticks after the start.
  struct Case { const char* line; double rootFrame; };
  for (const Case& c : std::vector<Case>{{"tick 10 until late", 4},
                                         {"tick 10 until probe", 1},
                                         {"tick 2 until late", 3},
                                         {"tick 10 until late.button", 4}}) {
    ProbeRun r;
    ASSERT_EQ(r.lines({c.line}), 0) << c.line << ": " << r.err.str();
    Value frame;
    std::string why;
    // Read straight from the stage, so the check does not depend on the format of dump.
    ASSERT_TRUE(readProperty(r.scenario.stage(), "root", "frame", frame, why));
    EXPECT_EQ(std::get<double>(frame), c.rootFrame) << c.line;
  }
  ProbeRun bad;
  EXPECT_EQ(bad.lines({"tick 10 after late"}), 2);
  EXPECT_NE(bad.err.str().find("expected: tick [N] [until PATH]"), std::string::npos)
      << bad.err.str();
}

// An incomplete command or a wrong kind is answered with the forms that would be accepted, so the
// pieces here are parts of that help.
TEST(Scenario, CommandsOfSeveralKindsNameTheirKindsAndForms) {
  struct Case { std::string line; std::string piece; };
  std::vector<Case> cases = {
      {"touch", "touch takes begin, move or end"},
      {"touch lift 1", "touch takes begin, move or end"},
      {"touch begin 1", "expected: touch begin ID PATH"},
      {"random seed", "expected: random seed N"},
      {"key enter", "'enter' is not one of the key kinds (back, other, left, right, space, m)"},
      {"press", "expected: press PATH"},
      {"tick nan", "tick takes a count"},
      {"touch move 1 inf 2", "touch move takes X Y"},
  };
  for (const Case& c : cases) {
    ProbeRun r;
    EXPECT_EQ(r.lines({c.line}), 2) << c.line;
    EXPECT_NE(r.err.str().find(c.piece), std::string::npos) << c.line << ": " << r.err.str();
  }
}

// At frame 1 "late" is not placed yet, so it counts as missing just like a name that is nowhere in
// the book. A skipped line has its own return value and writes to neither stream.
TEST(Scenario, SkippingMissingClipsGivesSkippedSilently) {
  ProbeRun r;
  r.scenario.skipMissingClips(true);
  for (const char* line : {"press nothing.here", "touch begin 3 late", "dump late:x",
                           "touch move 3 1 2 in nothing"})
    EXPECT_EQ(r.scenario.runLine(1, line), Scenario::kSkipped) << line;
  // A clip that exists is still served while skipping is on; its line is the only output, so the
  // skipped dump printed nothing.
  EXPECT_EQ(r.scenario.runLine(2, "dump probe:x"), 0);
  EXPECT_EQ(r.err.str(), "");
  EXPECT_EQ(r.out.str(), "probe:x = 100\n");
}

// The binary itself: a malformed book is one clear message and exit code 2.
TEST(Scenario, MalformedBookStopsTheRunnerWithOneMessage) {
  TempContent c;
  // The root symbol places a child "gone" that the symbols do not define.
  c.write("book.json", R"({"root": "top", "symbols": {"top": {"children": [{"clip": "gone"}]}}})");
  c.write("run.scn", "tick\n");
  // popen reads only stdout, so stderr is joined to it; the count of one newline below then holds
  // for both streams together.
  std::string cmd = std::string(HIDEAWAY_BINARY) + " --script " + (c.dir() / "run.scn").string() +
                    " --content " + c.dir().string() + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string output;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) output += buf;
  // pclose gives the status in the form of wait, from which the exit code has to be taken out.
  int status = pclose(p);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  // Named under the folder as given on the command line.
  EXPECT_EQ(output.rfind("hideaway: " + c.dir().string() + "/book.json: symbol 'top' at root", 0), 0u)
      << output;
  EXPECT_NE(output.find("'gone'"), std::string::npos) << output;
}

TEST(Scenario, OfflineMixHasExactly2000FramesPerTick) {
  // Declared before the scenario that refers to it, so it is destroyed after it.
  auto book = openBook(std::string(HIDEAWAY_TEST_DIR) + "/scenarios/books/probe");
  Options o;
  std::ostringstream out, err;
  Scenario s(*book, o, out, err);
  // Asked for before the ticks whose sound is to be counted.
  s.keepMix();
  ASSERT_EQ(s.runLine(1, "tick 7"), 0);
  // The size counts single samples, two to a stereo frame: 7 * 2000 * 2 = 28000.
  EXPECT_EQ(s.audio().size(), 7u * 2000 * 2);
}

}  // namespace
}  // namespace hideaway::test
