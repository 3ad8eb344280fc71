// The runner's --replay: a recording of the window, played before the script, on the device
// its header names; the same file run as a plain script gives the same dumps; a file that is
// not a recording stops the run before anything runs, in one line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/file_text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

struct RunnerRun {
  int code = -1;
  std::string out, err;
};

fs::path folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("hideaway-replay-runner-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

RunnerRun runner(const std::string& args) {
  const fs::path dir = folder();
  // Words of the form NAME=VALUE at the start are the program's environment.
  std::string env = "HIDEAWAY_STRICT_CONTENT=1", rest = args;
  while (rest.find('=') != std::string::npos && rest.find('=') < rest.find(' ')) {
    env += " " + rest.substr(0, rest.find(' '));
    rest = rest.substr(rest.find(' ') + 1);
  }
  std::string cmd = "cd '" + dir.string() + "' && env " + env + " '" HIDEAWAY_BINARY "' " + rest +
                    " >out.txt 2>err.txt";
  int status = std::system(cmd.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(dir / "out.txt"), fileText(dir / "err.txt")};
}

void write(const std::string& name, const std::string& text) { std::ofstream(folder() / name) << text; }

// What a window at 1000x700 wrote: the forward arrow pressed, then the bed pulled open and held.
const std::string kInputs =
    "tick 120\n"
    "touch begin 0 988.16 387.2914285714286\n"
    "touch move 0 988.16 387.2914285714286\n"
    "touch end 0\n"
    "tick 130\n"
    "touch begin 0 628.297142857143 545.28\n"
    "tick 8\n"
    "touch move 0 628.297142857143 250.14857142857144\n"
    "tick 12\n";
const std::string kDump = "dump global:ticks root:setNow root:farLeft #panel3arrow_116:frame\n";

TEST(ReplayRunner, ARecordingPlaysOnItsDeviceAsItsOwnScriptDoes) {
  const std::string header = "# hideaway recording: screen 1000x700 fullscreen 1000x700 arch x86_64\n";
  write("recorded.scn", header + kInputs);
  write("dump.scn", kDump);
  write("whole.scn", header + kInputs + kDump);
  const RunnerRun replayed = runner("--replay recorded.scn --script dump.scn");
  ASSERT_EQ(replayed.code, 0) << replayed.err;
  EXPECT_EQ(replayed.err, "");
  // The input did what it says, at the ticks it was taken.
  EXPECT_NE(replayed.out.find("global:ticks = 270\nroot:setNow = 2\n"), std::string::npos) << replayed.out;
  EXPECT_EQ(replayed.out.find("#panel3arrow_116:frame = 1\n"), std::string::npos) << replayed.out;
  // A recording is a scenario: run as one, on the device its header names, it dumps the same.
  const RunnerRun scripted = runner("--script whole.scn --screen 1000x700 --fullscreen 1000x700 --arch x86_64");
  ASSERT_EQ(scripted.code, 0) << scripted.err;
  EXPECT_EQ(scripted.out, replayed.out);
  // The device is the header's: on the runner's own 1024x768 the same input lands elsewhere.
  const RunnerRun elsewhere = runner("--script whole.scn");
  EXPECT_NE(elsewhere.out, replayed.out);
}

TEST(ReplayRunner, TheHeadersDeviceGivesWayToTheCommandLines) {
  write("arm.scn", "# hideaway recording: screen 1136x640 fullscreen 1136x640 arch ARM\ntick 30\n");
  write("farleft.scn", "dump global:ticks root:farLeft\n");
  const RunnerRun replayed = runner("--replay arm.scn --script farleft.scn");
  const RunnerRun told = runner("--script farleft.scn --screen 1136x640 --fullscreen 1136x640 --arch ARM");
  const RunnerRun overridden = runner("--replay arm.scn --script farleft.scn --screen 1024x768 --fullscreen 1024x768");
  const RunnerRun plain = runner("--script farleft.scn");
  ASSERT_EQ(replayed.code, 0) << replayed.err;
  EXPECT_NE(replayed.out.find("global:ticks = 30\n"), std::string::npos) << replayed.out;
  auto farLeft = [](const RunnerRun& r) { return r.out.substr(r.out.find("root:farLeft")); };
  EXPECT_EQ(farLeft(replayed), farLeft(told));
  EXPECT_EQ(farLeft(overridden), farLeft(plain));
  EXPECT_NE(farLeft(replayed), farLeft(plain));
}

TEST(ReplayRunner, AFileThatIsNotARecordingStopsTheRunInOneLine) {
  write("dump.scn", kDump);
  struct Case { std::string text; std::string line; };
  const std::vector<Case> cases = {
      {kInputs, "hideaway: bad.scn: line 1: a recording starts with"},
      {"# hideaway recording: screen 1024x768 fullscreen 1024x768 arch x86_64\ntick 3\nshot /tmp/x.png\n",
       "hideaway: bad.scn: line 3: unknown input 'shot' (a recording holds only ticks and inputs)"},
  };
  for (const Case& c : cases) {
    write("bad.scn", c.text);
    const RunnerRun r = runner("--replay bad.scn --script dump.scn");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");  // nothing ran, the script neither
    EXPECT_EQ(r.err.rfind(c.line, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // The window reads it whole before it opens: the same line, and no window.
  const RunnerRun window = runner("SDL_VIDEODRIVER=offscreen --replay bad.scn");
  EXPECT_EQ(window.code, 2);
  EXPECT_EQ(window.err.rfind("hideaway: bad.scn: line 3: unknown input 'shot'", 0), 0u) << window.err;
  const RunnerRun missing = runner("--replay nowhere.scn --script dump.scn");
  EXPECT_EQ(missing.code, 2);
  EXPECT_EQ(missing.err, "hideaway: nowhere.scn: cannot be read\n");
  const RunnerRun windowOnly = runner("--record x.scn --script dump.scn");
  EXPECT_EQ(windowOnly.code, 2);
  EXPECT_NE(windowOnly.err.find("--record and --watch are the window's"), std::string::npos) << windowOnly.err;
}

}  // namespace
}  // namespace hideaway::test
