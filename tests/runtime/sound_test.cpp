// Sound transforms, the gain chain, timeline sounds and the offline mix.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/mixer.h"

#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

TEST(Sound, GainsOfATransform) {
  struct Case { double volume, pan, left, right; };
  for (const Case& c : std::vector<Case>{{1, 0, 1, 1},
                                         {0.5, 0, 0.5, 0.5},
                                         {1, -1, 1, 0},
                                         {1, 1, 0, 1},
                                         {1, 0.25, 0.75, 1},
                                         {0.8, -0.5, 0.8, 0.4},
                                         {1, 2, 0, 1},     // beyond 1: clamped here only
                                         {1, -3, 1, 0},
                                         {0, 0.3, 0, 0}}) {
    Gains g = gains({c.volume, c.pan});
    EXPECT_DOUBLE_EQ(g.left, c.left) << c.volume << " " << c.pan;
    EXPECT_DOUBLE_EQ(g.right, c.right) << c.volume << " " << c.pan;
  }
}

// root (volume 0.5) > box (the sound's clip) with a steady sound of level 0.5 on frames 2..5.
struct SoundFixture {
  FixtureBook fb;
  std::unique_ptr<FixtureStage> fs;
  std::vector<std::int16_t> block;
  SoundFixture() {
    fb.symbol("root", 1);
    fb.symbol("box", 8);
    fb.child("root", "box", "box");
    SoundPlacement& sp = fb.sound("box", 10, 0.5, 2, 5);
    // Each tick of the sound carries its own level so that offsets can be read back.
    auto* data = const_cast<SoundData*>(&sp.sound->data());  // made decoded: nothing else writes it
    for (std::int64_t f = 0; f < data->frames; ++f)
      data->samples[f * 2] = data->samples[f * 2 + 1] = static_cast<std::int16_t>(1000 * (1 + f / 2000));
    fb.finish();
    fs = std::make_unique<FixtureStage>(fb);
    fs->stage.start();
  }
  // One tick and its 2000 frames of mix; returns the last left and right samples of the
  // voices' sum (the mix less its headroom).
  std::pair<int, int> tick() {
    fs->stage.tick();
    block.assign(4000, 0);
    fs->stage.mixer().render(block.data(), 2000);
    return {int(std::lround(block[3998] / Mixer::kHeadroom)),
            int(std::lround(block[3999] / Mixer::kHeadroom))};
  }
  ClipRef box() { return fs->at("box"); }
};

TEST(Sound, PlaysThroughItsSpanFromTheFrameEnteredAndStopsWithTheClip) {
  SoundFixture f;
  // Each mix block is the sound of the frame the tick entered.
  EXPECT_EQ(f.tick(), std::make_pair(1000, 1000)) << "frame 2: first tick of the sound";
  EXPECT_EQ(f.tick(), std::make_pair(2000, 2000)) << "frame 3 continues";
  EXPECT_EQ(f.tick(), std::make_pair(3000, 3000)) << "frame 4 continues";
  f.box().gotoAndPlay(2);  // between ticks; the next tick enters 3
  EXPECT_EQ(f.tick().first, 2000) << "a go-to within the span seeks (back to frame 3's part)";
  f.box().stop();
  EXPECT_EQ(f.tick(), std::make_pair(0, 0)) << "stopping silences it";
  EXPECT_EQ(f.box().frame(), 3);
  f.box().play();
  EXPECT_EQ(f.tick().first, 3000) << "playing again goes on with the frame entered, 4";
  f.box().gotoAndPlay(6);
  EXPECT_EQ(f.tick(), std::make_pair(0, 0)) << "off the span it ends";
}

// Where the mix runs between ticks (a sound card), a sound an event places is heard at once,
// from where the runner's next tick places it, and that tick goes on from there: the mix
// after the event is the runner's, sooner. Without it, the tick places the voice anew.
TEST(Sound, AnEventsSoundIsHeardAtOnceWhereTheMixRunsBetweenTicks) {
  for (bool between : {false, true}) {
    SCOPED_TRACE(between ? "mixed between ticks" : "mixed after each tick");
    SoundFixture f;
    f.fs->stage.setMixedBetweenTicks(between);
    f.tick();
    EXPECT_EQ(f.tick().first, 2000) << "frame 3";
    f.box().gotoAndPlay(4);  // an event: the next tick enters 5
    auto level = [](std::int16_t v) { return int(std::lround(v / Mixer::kHeadroom)); };
    if (between) {
      std::vector<std::int16_t> early(2 * 1000);
      f.fs->stage.mixer().render(early.data(), 1000);  // what the device plays before the tick
      EXPECT_EQ(level(early[2 * 100]), 4000) << "frame 5's part, at once";
      EXPECT_EQ(level(early[2 * 999]), 4000);
    }
    f.fs->stage.tick();
    f.block.assign(4000, 0);
    f.fs->stage.mixer().render(f.block.data(), 2000);
    if (between) {
      EXPECT_EQ(level(f.block[0]), 4000) << "the tick goes on with frame 5's part";
      EXPECT_EQ(level(f.block[2 * 999]), 4000);
      EXPECT_EQ(level(f.block[2 * 1000]), 5000) << "a thousand frames ahead of the runner";
      f.fs->stage.tick();  // frame 6, off the span
      f.block.assign(4000, 0);
      f.fs->stage.mixer().render(f.block.data(), 2000);
      EXPECT_EQ(f.block[2 * Mixer::kRampFrames], 0) << "ends with the span, as in the runner";
    } else {
      EXPECT_EQ(level(f.block[0]), 4000) << "the tick places frame 5's part";
      EXPECT_EQ(level(f.block[2 * 1999]), 4000);
    }
  }
}

TEST(Sound, GainsMultiplyDownTheChainAndTheGlobalTransform) {
  SoundFixture f;
  f.fs->stage.root().setSoundTransform({0.5, 0});
  f.box().setSoundTransform({0.8, -0.5});
  f.fs->stage.globalSound = {0.5, 0};
  auto [l, r] = f.tick();
  EXPECT_EQ(l, 200);  // 1000 * 0.5 * 0.8 * 0.5
  EXPECT_EQ(r, 100);  // pan -0.5 halves the right
  f.fs->stage.globalSound = {0, 0};
  EXPECT_EQ(f.tick(), std::make_pair(0, 0));
}

TEST(Sound, GainChangesRampInsteadOfJumping) {
  SoundFixture f;
  f.tick();
  f.tick();
  f.fs->stage.globalSound = {0, 0};
  f.tick();
  // The first samples of the block still carry sound, falling, and the end is silent.
  EXPECT_GT(f.block[0], 0);
  EXPECT_LT(f.block[2 * 40], f.block[0]);
  EXPECT_EQ(f.block[2 * Mixer::kRampFrames], 0);
}

TEST(Sound, RemovedClipTakesItsSoundAlong) {
  FixtureBook fb;
  fb.symbol("root", 3);
  fb.symbol("box", 1);
  fb.child("root", "box", "box", 1, 1);
  fb.sound("box", 50, 0.5, 1, 1, true);
  fb.finish();
  FixtureStage fs(fb);
  fs.stage.start();
  EXPECT_EQ(fs.stage.mixer().activeVoices(), 1);
  fs.stage.tick();  // root to 2: the box goes
  std::vector<std::int16_t> out(4000);
  fs.stage.mixer().render(out.data(), 2000);
  EXPECT_EQ(out[3998], 0);
  EXPECT_EQ(fs.stage.mixer().activeVoices(), 0);
}

}  // namespace
}  // namespace hideaway::test
