// The mother's voice in the mix: tests/scenarios/characters_mother.scn run with --audio-out,
// and again without its last tap. The two mixes are the same sample for sample until the tap,
// and differ by her voice from its trigger frame on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/scenario_mix.h"

namespace hideaway::test {
namespace {

const std::string kScenarios = std::string(HIDEAWAY_TEST_DIR) + "/scenarios";

std::vector<std::int16_t> mixOf(const std::string& script, const std::string& name) {
  // One path per process: other runs of the suite may be writing theirs at the same time.
  const std::string path =
      ::testing::TempDir() + "/" + name + "." + std::to_string(::getpid());
  std::ofstream(path + ".scn") << script;
  const std::string cmd = "cd '" + kScenarios + "' && '" HIDEAWAY_BINARY "' --script '" + path +
                          ".scn' --audio-out '" + path + ".wav' >/dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  return readWav(path + ".wav");
}

// RMS of the difference of two mixes over ticks first..last (1-based, inclusive).
double differenceRms(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b,
                     int first, int last) {
  double sum = 0;
  const std::size_t from = std::size_t(first - 1) * kTick * 2, to = std::size_t(last) * kTick * 2;
  for (std::size_t i = from; i < to; ++i) {
    const double d = double(a.at(i)) - double(b.at(i));
    sum += d * d;
  }
  return std::sqrt(sum / double(to - from));
}

TEST(MotherVoice, ATapOnTheStandingMotherIsHeardInTheMix) {
  std::ifstream in(kScenarios + "/characters_mother.scn");
  std::stringstream text;
  text << in.rdbuf();
  const std::string script = text.str();
  const std::string tap = "tap cam1.cam2.mommy.mommy.button1\n";
  const std::size_t last = script.rfind(tap);
  ASSERT_NE(last, std::string::npos);
  std::string silent = script;
  silent.replace(last, tap.size(), "");
  // Her line's checks go with the tap.
  for (const char* line : {"expect cam1.cam2.mommy.mommy.mommy.head.mouth:label == talk01\n",
                           "expect cam1.cam2.mommy.mommy.mommy.head.mouth:frame == 303\n",
                           "expect soundbank.mommy:label == talk01\n",
                           "expect soundbank.mommy:playing == 1\n"}) {
    const std::size_t at = silent.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    silent.erase(at, std::strlen(line));
  }

  const std::vector<std::int16_t> heard = mixOf(script, "mother_tapped");
  const std::vector<std::int16_t> quiet = mixOf(silent, "mother_untapped");
  // 116 + 60 + 300 ticks before the tap, 2 + 100 after it.
  constexpr int kTap = 476, kEnd = 578;
  ASSERT_EQ(heard.size(), std::size_t(kEnd) * kTick * 2);
  ASSERT_EQ(quiet.size(), heard.size());
  EXPECT_EQ(differenceRms(heard, quiet, 1, kTap), 0) << "the same mix until the tap";
  // The mouth's frame 303, two ticks after the tap, starts the voice at "talk01".
  EXPECT_EQ(differenceRms(heard, quiet, kTap + 1, kTap + 1), 0) << "no voice before frame 303";
  EXPECT_GT(differenceRms(heard, quiet, kTap + 3, kTap + 60), 1000) << "her voice in the mix";
}

}  // namespace
}  // namespace hideaway::test
