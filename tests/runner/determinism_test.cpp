// The same scenario, run twice by the real program in two processes, gives the same dump, the
// same mix and the same frame, byte for byte: nothing in the book depends on addresses, clocks
// or memory left as it was. CI runs the tests once more under the sanitizers, this one too.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "support/file_text.h"

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

// Runs the determinism scenario in `dir`; the exit code.
int runOnce(const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string cmd = "cd '" + dir.string() + "' && '" HIDEAWAY_BINARY "' --script '" +
                    std::string(HIDEAWAY_TEST_DIR) +
                    "/runner/determinism.scn' --audio-out mix.wav >dump.txt 2>err.txt";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Determinism, TheSameScenarioTwiceGivesTheSameDumpMixAndFrame) {
  const fs::path top = fs::temp_directory_path() / ("hideaway-determinism-" + std::to_string(::getpid()));
  const fs::path first = top / "first", second = top / "second";
  ASSERT_EQ(runOnce(first), 0) << fileText(first / "err.txt");
  ASSERT_EQ(runOnce(second), 0) << fileText(second / "err.txt");

  const std::string dump = fileText(first / "dump.txt"), mix = fileText(first / "mix.wav");
  // The run did something worth comparing: the page turns moved the strip, the mix holds
  // every tick and is not silent, the frame was drawn.
  EXPECT_NE(dump.find("root:setNow = 3"), std::string::npos) << dump;
  ASSERT_GT(mix.size(), 44u + 400u * 2000 * 4);
  EXPECT_NE(mix.find_first_not_of('\0', 44), std::string::npos) << "a silent mix";
  EXPECT_GT(fs::file_size(first / "frame.png"), 1000u);

  EXPECT_EQ(fileText(second / "dump.txt"), dump);
  EXPECT_TRUE(fileText(second / "mix.wav") == mix) << "the two mixes differ";
  EXPECT_TRUE(fileText(second / "frame.png") == fileText(first / "frame.png")) << "the two frames differ";
  fs::remove_all(top);
}

}  // namespace
}  // namespace hideaway::test
