// The world strip's fade heard: tests/scenarios/scene_world_fade.scn again through the runner
// with --audio-out. The strip holds one steady hum, so the mix is silent while the strip stands
// on frames 1..50 and rises tick by tick to the hum's full level from frame 55 on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/scenario_mix.h"

namespace hideaway::test {
namespace {

TEST(WorldStripFade, TheWorldIsSilentThenFadesIn) {
  const std::string scenarios = std::string(HIDEAWAY_TEST_DIR) + "/scenarios";
  const std::string wav = ::testing::TempDir() + "/scene_world_fade.wav";
  const std::string cmd = "cd '" + scenarios + "' && '" + HIDEAWAY_BINARY +
                          "' --script scene_world_fade.scn --content ../characters/books/fade"
                          " --audio-out '" + wav + "' > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::vector<std::int16_t> mix = readWav(wav);
  const int ticks = int(mix.size() / 2 / kTick);
  ASSERT_EQ(ticks, 74);
  // Tick N's mix is heard with the strip on frame N + 1.
  auto tick = [&](int n) { return levels(mix.data() + std::size_t(n - 1) * kTick * 2, kTick); };

  for (int n = 1; n <= 49; ++n) EXPECT_EQ(tick(n).peak, 0) << "tick " << n;
  const double full = tick(70).left;
  EXPECT_GT(full, 3000) << "the hum at full level";
  EXPECT_NEAR(tick(70).right, full, 1);
  for (int n = 55; n <= 74; ++n) EXPECT_NEAR(tick(n).left, full, full * 0.01) << "tick " << n;
  // The fade: each tick louder than the one before, and near its step of 0.2.
  for (int n = 50; n <= 54; ++n) {
    const double share = tick(n).left / full;
    EXPECT_GT(tick(n).left, tick(n - 1).left + full * 0.1) << "tick " << n;
    EXPECT_NEAR(share, 0.2 * (n - 49), 0.06) << "tick " << n;
  }
}

}  // namespace
}  // namespace hideaway::test
