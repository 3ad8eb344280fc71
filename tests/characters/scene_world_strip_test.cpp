// The world strip's opening frames: the fade of the world's sound and the far animations that
// it stops, in the fixture of scene_fixture.h.

#include <gtest/gtest.h>

#include "characters/scene_fixture.h"

namespace hideaway::test {
namespace {

TEST(WorldStrip, IsSilentForFiftyFramesAndFadesIn) {
  struct Row {
    int frame;
    double volume;
  };
  const Row rows[] = {{1, 0},    {2, 0},    {29, 0},   {50, 0},  {51, 0.2},
                      {52, 0.4}, {53, 0.6}, {54, 0.8}, {55, 1}};
  SceneFixture f;
  ClipRef strip = f.strip();
  strip.setSoundTransform({1, 0.25});  // a pan of its own stays
  strip.gotoAndPlay(2);
  strip.gotoAndPlay(1);  // its frame 1 again, with the pan set
  for (const Row& r : rows) {
    while (strip.frame() < r.frame) f.tick();
    ASSERT_EQ(strip.frame(), r.frame);
    EXPECT_DOUBLE_EQ(strip.soundTransform().volume, r.volume) << "frame " << r.frame;
    EXPECT_DOUBLE_EQ(strip.soundTransform().pan, 0.25) << "frame " << r.frame;
  }
  EXPECT_FALSE(strip.playing());
  f.ticks(100);
  EXPECT_EQ(strip.frame(), 55);
  EXPECT_DOUBLE_EQ(strip.soundTransform().volume, 1);
}

// Each far animation plays until the strip's frame that stops it, then stands still.
TEST(WorldStrip, StopsTheFarAnimations) {
  struct Row {
    const char* path;  // below cam2
    int stopFrame;
  };
  const Row rows[] = {
      {"door.door.head", 29},
      {"door.door.head.head", 29},
      {"closet.newspaper.newspaper", 31},
      {"closet.newspaper.monster", 31},
      {"closet.newspaper.monster.head", 31},
      {"fireplace.monster.eye1", 37},
      {"fireplace.monster.eye2", 37},
  };
  for (const Row& r : rows) {
    SceneFixture f;
    ClipRef strip = f.strip();
    ClipRef clip = strip.path(r.path);
    ASSERT_TRUE(clip) << r.path;
    while (strip.frame() < r.stopFrame - 1) f.tick();
    EXPECT_TRUE(clip.playing()) << r.path;
    f.tick();
    EXPECT_FALSE(clip.playing()) << r.path;
    int frame = clip.frame();
    f.ticks(40);
    EXPECT_EQ(clip.frame(), frame) << r.path << " stands still";
  }
}

}  // namespace
}  // namespace hideaway::test
