// The runner's own inputs: command-line sizes, script counts and numbers, and outputs that
// cannot be written. Each fault is one line and exit 2, said before anything runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/options.h"
#include "runtime/limits.h"
#include "support/file_text.h"

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

// The binary is started after a cd into the temporary folder, so the book is named by its full
// test path and not by one relative to the caller.
const std::string kChime = std::string(HIDEAWAY_TEST_DIR) + "/app/books/chime";

// Both ends of the range are tried: 8192 passes and 8193 does not, 1 passes and 0 does not. Only
// the verdict is compared, and what a refused text leaves in the Size is not looked at.
TEST(RunnerLimits, SizesOnTheCommandLineAreWholePixelsInRange) {
  struct Case {
    const char* text;
    bool ok;
  };
  for (const Case& c : std::vector<Case>{{"1024x768", true},
                                         {"8192x8192", true},
                                         {"1x1", true},
                                         {"40000x40000", false},
                                         {"8193x10", false},
                                         {"nanxnan", false},
                                         {"infx768", false},
                                         {"0x768", false},
                                         {"1024.5x768", false},
                                         {"1024x", false},
                                         {"-5x5", false}}) {
    Size s;
    EXPECT_EQ(parseSize(c.text, s), c.ok) << c.text;
  }
}

// Each case runs the real binary through a shell in one shared folder, then judges it by its exit
// code, its stderr and the files it did or did not leave.
TEST(RunnerLimits, EachFaultIsOneLineAndExitTwoBeforeTheRun) {
  // The process id keeps test runs going on at the same time out of each other's folder; leftovers
  // under a reused id are cleared first.
  fs::path dir = fs::temp_directory_path() / ("hideaway-runner-limits-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "a folder");
  fs::create_directories(dir / "tour/tour.wav");  // the tour's mix cannot be made
  // A plain file where --tour plain/sub needs a folder.
  std::ofstream(dir / "plain") << "x";
  // Writes a shot first: if the shot exists afterwards, the run started before the fault.
  std::ofstream(dir / "shot.scn") << "shot first.png\ntick 2\n";
  std::ofstream(dir / "long.scn") << "tick 1000000000\n";
  // NaN compares false with everything, so a check written as "u <= 0 or u > 1" would let it
  // through.
  std::ofstream(dir / "nan.scn") << "random nan\n";
  std::ofstream(dir / "wait.scn") << "wait 1000000000 until root:frame == -5\n";
  // A line past the bound, then one that would make a shot: it must never run.
  std::ofstream(dir / "wide.scn") << "tick 1\n" << std::string(100'000'000, 'x') << "\nshot first.png\n";
  // The count-and-character constructor keeps the NULs, which a C string would lose. The line is
  // also longer than 65536 bytes, yet the control character is the fault reported.
  std::ofstream(dir / "nul.scn") << "tick 1\n" << std::string(1'000'000, '\0') << "\nshot first.png\n";
  // With "key " the line has 60004 bytes, under the 65536 bound, so it is the word that is refused
  // and the message has to shorten it.
  std::ofstream(dir / "word.scn") << "key " << std::string(60'000, 'k') << "\n";
  // "dump a" fills columns 1 to 6, which puts the escape byte at column 7.
  std::ofstream(dir / "forged.scn") << "dump a\x1b[2Jb:x\n";
  struct Case {
    const char* what;
    std::string args;
    // Looked for in the first line of stderr only, not in the usage text.
    std::string piece;
    bool usage = false;  // a bad command line: its one line, then the usage
  };
  const std::string chime = " --content '" + kChime + "'";
  std::vector<Case> cases = {
      {"a script that is a folder", "--script 'a folder'" + chime, "a folder, not a script"},
      {"a screen of 40000 x 40000", "--script shot.scn --screen 40000x40000" + chime,
       "--screen takes WIDTHxHEIGHT", true},
      {"a screen of nan x nan", "--script shot.scn --screen nanxnan" + chime, "'nanxnan'", true},
      {"a window of 0 x 100", "--tour t2 --window 0x100" + chime, "--window takes WIDTHxHEIGHT", true},
      {"an audio file that is a folder", "--script shot.scn --audio-out 'a folder'" + chime,
       "a folder: cannot be written"},
      {"an audio file in no folder", "--script shot.scn --audio-out nowhere/mix.wav" + chime,
       "nowhere/mix.wav: cannot be written"},
      {"a tour whose mix cannot be made", "--tour tour" + chime, "tour/tour.wav: cannot be written"},
      {"a tour folder inside a file", "--tour plain/sub" + chime, "plain/sub: cannot be made"},
      {"a billion ticks", "--script long.scn" + chime, "line 1: tick takes a count from 0 to 1000000"},
      {"random nan", "--script nan.scn" + chime, "line 1: random takes U in (0, 1]"},
      {"a wait of a billion ticks", "--script wait.scn" + chime,
       "line 1: wait takes a count of ticks from 0 to 1000000"},
      {"a line of 10^8 bytes", "--script wide.scn" + chime, "line 2: a line longer than 65536 bytes"},
      {"a line of NULs", "--script nul.scn" + chime, "line 2: a control character (0x00) at column 1"},
      {"a word of 60000 letters", "--script word.scn" + chime, "'kkkk"},
      {"an escape sequence in a line", "--script forged.scn" + chime, "line 1: a control character (0x1b) at column 7"},
  };
  for (const Case& c : cases) {
    // A picture left by one case would otherwise count against the next.
    fs::remove(dir / "first.png");
    // The offscreen and dummy drivers let the cases run on a machine without display or sound
    // device.
    std::string cmd = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                      HIDEAWAY_BINARY "' " + c.args + " >out.txt 2>err.txt";
    int status = std::system(cmd.c_str());
    std::string err = fileText(dir / "err.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << c.what << ": " << err;
    // Without a newline, npos + 1 wraps to 0, so first is empty and the piece is not found.
    std::string first = err.substr(0, err.find('\n') + 1);
    // After the first line stderr must be empty, or for a bad command line go on with the usage.
    EXPECT_EQ(c.usage ? err.substr(first.size(), 7) : err.substr(first.size()), c.usage ? "usage: " : "")
        << c.what << ": " << err;
    EXPECT_NE(first.find(c.piece), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(first.rfind("hideaway: ", 0), 0u) << c.what << ": " << err;
    EXPECT_LT(first.size(), 600u) << c.what << ": messages quote only a short excerpt";
    EXPECT_FALSE(fs::exists(dir / "first.png")) << c.what << ": the run started";
    EXPECT_FALSE(fs::exists(dir / "tour/frame0001.png")) << c.what << ": the tour started";
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace hideaway::test
