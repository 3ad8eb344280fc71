// The ambient bed: silent on its first frame, 0.1 from the tick after frame 2, and any volume
// written into SETsongvolume from the next tick on.
#include <gtest/gtest.h>

#include "sound/sound_support.h"

namespace hideaway::test {
namespace {

// The mix rounds each sample at its headroom: in the voices' sum, a level may be off by this.
constexpr double kRounding = 1 / Mixer::kHeadroom;

// root > bed (ambientforest_24) > loop (one frame, a steady sound of level 0.5 that loops).
struct BedFixture {
  FixtureBook fb;
  std::unique_ptr<RegistryStage> rs;
  static constexpr double kLevel = 0.5 * 32767;
  BedFixture() {
    fb.symbol("root", 1);
    fb.symbol("ambientforest_24", 2);
    fb.symbol("loop", 1);
    fb.child("root", "forest", "ambientforest_24");
    fb.child("ambientforest_24", "loop", "loop");
    fb.sound("loop", 10, 0.5, 1, 1, /*loop=*/true);
    fb.finish();
    withBookBehaviours(fb, {"ambientforest_24"});
    rs = std::make_unique<RegistryStage>(fb.book());
    rs->stage.start();
  }
  ClipRef bed() { return rs->at("forest"); }
  double* songVolume() { return bed().behaviour()->realField("SETsongvolume"); }
  double field(const char* name) { return bed().behaviour()->field(name)->value(); }
};

TEST(AmbientBed, SilentOnFrameOneThenAtOneTenthFromTheTickAfterFrameTwo) {
  BedFixture f;
  EXPECT_EQ(f.field("SETsongvolume"), 0.1);
  EXPECT_EQ(f.field("songpan"), 0);
  EXPECT_EQ(f.bed().soundTransform().volume, 0);

  // Tick 1 brings frame 2, whose handler first runs on the tick after.
  EXPECT_EQ(tickAndMix(f.rs->stage, false).peak, 0);
  EXPECT_EQ(f.bed().frame(), 2);
  EXPECT_FALSE(f.bed().playing());

  Levels heard = tickAndMix(f.rs->stage);
  EXPECT_EQ(f.bed().soundTransform().volume, 0.1);
  EXPECT_EQ(f.bed().soundTransform().pan, 0);
  EXPECT_NEAR(heard.left, 0.1 * BedFixture::kLevel, kRounding);
  EXPECT_NEAR(heard.right, 0.1 * BedFixture::kLevel, kRounding);

  // It stays put and keeps sounding, stopped on frame 2.
  for (int i = 0; i < 30; ++i) ASSERT_NEAR(tickAndMix(f.rs->stage).left, 0.1 * BedFixture::kLevel, kRounding);
  EXPECT_EQ(f.bed().frame(), 2);
}

TEST(AmbientBed, AWrittenVolumeIsHeardFromTheNextTick) {
  BedFixture f;
  tickAndMix(f.rs->stage);
  tickAndMix(f.rs->stage);
  for (double v : {0.55, 1.0, 0.0, 0.3}) {
    SCOPED_TRACE(v);
    *f.songVolume() = v;
    double before = f.bed().soundTransform().volume;
    EXPECT_NE(before, v) << "nothing applies the write before the handler runs";
    Levels heard = tickAndMix(f.rs->stage);
    EXPECT_EQ(f.bed().soundTransform().volume, v);
    EXPECT_NEAR(heard.left, v * BedFixture::kLevel, kRounding);
    EXPECT_NEAR(heard.right, v * BedFixture::kLevel, kRounding);
  }
}

TEST(AmbientBed, MuteAllLeavesTheBedAlone) {
  BedFixture f;
  f.rs->root()->muteAll = 1;
  tickAndMix(f.rs->stage);
  EXPECT_NEAR(tickAndMix(f.rs->stage).left, 0.1 * BedFixture::kLevel, kRounding);
}

}  // namespace
}  // namespace hideaway::test
