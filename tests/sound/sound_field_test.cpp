// Sound fields: volume and pan from the stage x, the mute test, their frames, and what is heard.
#include <gtest/gtest.h>

#include "sound/sound_field.h"
#include "sound/sound_support.h"

namespace hideaway::test {
namespace {

struct KindInfo {
  const char* cls;
  double divisor;
  bool clock = false;
};
constexpr KindInfo k01{"soundfield01_481", 5}, k02{"soundfield02acid_482", 6},
    k04{"soundfield04videogame_483", 7}, kClock{"soundfield05clock_485", 1, true};

// root > strip (x -1000, as the world strip stands at a later stop) > field (class `cls`),
// so that the field's stage x is its own x minus 1000.
struct FieldFixture {
  FixtureBook fb;
  std::unique_ptr<RegistryStage> rs;
  explicit FieldFixture(const KindInfo& kind, double stageX, bool muteRoot = true) {
    fb.symbol("root", 1);
    fb.symbol("strip", 1);
    fb.symbol(kind.cls, kind.clock ? 2 : 1);
    fb.child("root", "strip", "strip").keys[0].transform.x = -1000;
    fb.child("strip", "field", kind.cls).keys[0].transform.x = stageX + 1000;
    fb.finish();
    withBookBehaviours(fb, {kind.cls});
    rs = std::make_unique<RegistryStage>(fb.book(), muteRoot);
    rs->stage.start();
  }
  ClipRef field() { return rs->at("strip.field"); }
  double get(const char* name) { return field().behaviour()->field(name)->value(); }
};

TEST(SoundField, VolumeAndPanFollowTheStageX) {
  struct Case {
    KindInfo kind;
    double x, volume, pan;
  };
  const double silentRight01 = 2512 / 512.0 - 1, clockEdge = 1262 / 512.0 - 1;
  const std::vector<Case> cases = {
      // loudest and centred at 512, each kind by its divisor
      {k01, 512, 0.2, 0},
      {k02, 512, 1.0 / 6, 0},
      {k04, 512, 1.0 / 7, 0},
      {kClock, 512, 1, 0},
      // 512 either side: the same volume, pans -1 and 1
      {k01, 0, 0.1488, -1},
      {k01, 1024, 0.1488, 1},
      {kClock, 0, 1 - 512 / 750.0, -1},
      {kClock, 1024, 1 - 512 / 750.0, 1},
      {k02, 1024, (1 - 512 / 2000.0) / 6, 1},
      // silent from one span away, on either side; just inside, barely audible
      {k01, 2512, 0, silentRight01},
      {k02, -1488, 0, -1488 / 512.0 - 1},
      {k04, 4000, 0, 4000 / 512.0 - 1},
      {k01, 2511, (1 - 1999 / 2000.0) / 5, 2511 / 512.0 - 1},
      {kClock, 1262, 0, clockEdge},
      {kClock, -238, 0, -238 / 512.0 - 1},
      {kClock, 1261, 1 - 749 / 750.0, 1261 / 512.0 - 1},
      // no clamp on the pan
      {k01, 1536, (1 - 1024 / 2000.0) / 5, 2},
      {kClock, -512, 0, -2},
  };
  for (const Case& c : cases) {
    FieldFixture f(c.kind, c.x);
    f.rs->stage.tick();
    SCOPED_TRACE(std::string(c.kind.cls) + " at x " + std::to_string(c.x));
    SoundTransform t = f.field().soundTransform();
    EXPECT_NEAR(t.volume, c.volume, 1e-12);
    EXPECT_NEAR(t.pan, c.pan, 1e-12);
    EXPECT_NEAR(f.get("loudness"), c.volume * c.kind.divisor, 1e-12);
    EXPECT_NEAR(f.get("pan"), c.pan, 1e-12);
    EXPECT_DOUBLE_EQ(f.get("globalPoint"), c.x);
    EXPECT_DOUBLE_EQ(f.get("globalPointX"), c.x);
  }
}

TEST(SoundField, FirstUpdateComesOnTheTickAfterFrameOneThenEveryTick) {
  for (KindInfo kind : {k01, kClock}) {
    SCOPED_TRACE(kind.cls);
    FieldFixture f(kind, 512);
    // Before any tick only frame 1 has run: the clock is silenced, the others untouched.
    SoundTransform before = f.field().soundTransform();
    EXPECT_EQ(before.volume, kind.clock ? 0 : 1);
    EXPECT_EQ(before.pan, 0);
    EXPECT_EQ(f.get("loudness"), 0);
    f.rs->stage.tick();
    EXPECT_NEAR(f.field().soundTransform().volume, 1 / kind.divisor, 1e-12);
    // The strip pans on: the next tick follows it.
    f.rs->at("strip").setX(-1512);
    f.rs->stage.tick();
    EXPECT_DOUBLE_EQ(f.get("globalPointX"), 0);
    EXPECT_DOUBLE_EQ(f.field().soundTransform().pan, -1);
  }
}

TEST(SoundField, KindsStopOnFrameOneAndTheClockOnFrameTwo) {
  for (KindInfo kind : {k01, k02, k04, kClock}) {
    SCOPED_TRACE(kind.cls);
    FieldFixture f(kind, 512);
    for (int i = 0; i < 3; ++i) f.rs->stage.tick();
    EXPECT_EQ(f.field().frame(), kind.clock ? 2 : 1);
    EXPECT_FALSE(f.field().playing());
  }
}

TEST(SoundField, MuteAllSilencesEveryKindButTheClock) {
  for (KindInfo kind : {k01, k02, k04, kClock}) {
    SCOPED_TRACE(kind.cls);
    FieldFixture f(kind, 700);
    f.rs->stage.tick();
    const double audible = f.field().soundTransform().volume;
    ASSERT_GT(audible, 0);
    f.rs->root()->muteAll = 1;
    f.rs->stage.tick();
    EXPECT_EQ(f.field().soundTransform().volume, kind.clock ? audible : 0);
    EXPECT_DOUBLE_EQ(f.field().soundTransform().pan, 700 / 512.0 - 1) << "the pan goes on";
    f.rs->root()->muteAll = 0;
    f.rs->stage.tick();
    EXPECT_EQ(f.field().soundTransform().volume, audible);
  }
}

TEST(SoundField, RootWithoutMuteAllCountsAsUnmuted) {
  FieldFixture f(k01, 512, /*muteRoot=*/false);
  f.rs->stage.tick();
  EXPECT_DOUBLE_EQ(f.field().soundTransform().volume, 0.2);
}

// What is heard: field > loop holder (lateLoop) > one-frame loop, as content/sound.json builds
// it, with a steady sound of level 0.5 on both channels; the field lives on root frames 2..40.
struct HeardFixture {
  FixtureBook fb;
  std::unique_ptr<RegistryStage> rs;
  static constexpr double kLevel = 0.5 * 32767;
  HeardFixture(const KindInfo& kind, double x) {
    const std::string cls = kind.cls;
    fb.symbol("root", 40);
    fb.symbol(cls, kind.clock ? 2 : 1);
    fb.symbol("fieldloop_musicbox", 2);  // the holder class, with its lateLoop behaviour
    fb.symbol("tone", 1);
    fb.child("root", "field", cls, 2, 40).keys[0].transform.x = x;
    fb.child(cls, "loop", "fieldloop_musicbox");
    fb.child("fieldloop_musicbox", "sound", "tone", 2, 2);
    fb.sound("tone", 10, 0.5, 1, 1, /*loop=*/true);
    fb.finish();
    withBookBehaviours(fb, {cls, "fieldloop_musicbox"});
    rs = std::make_unique<RegistryStage>(fb.book());
    rs->stage.start();
    rs->stage.root().stop();  // stays on frame 1 until the test plays it
  }
};

TEST(SoundField, HeardWithItsVolumeAndBalance) {
  struct Case {
    KindInfo kind;
    double x, left, right;  // gains of the steady level
  };
  const double clockVolume = 1 - 188 / 750.0, clockPan = 700 / 512.0 - 1;
  const std::vector<Case> cases = {
      {k01, 512, 0.2, 0.2},
      {k01, 1024, 0, 0.1488},           // right of centre: the left falls away
      {k01, 0, 0.1488, 0},              // left of centre
      {k04, 1536, 0, (1 - 1024 / 2000.0) / 7},  // pan 2 is heard as full right
      {kClock, 700, clockVolume * (1 - clockPan), clockVolume},
      {k02, 2600, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind.cls) + " at x " + std::to_string(c.x));
    HeardFixture h(c.kind, c.x);
    EXPECT_EQ(tickAndMix(h.rs->stage).peak, 0);
    // The field appears in the advance pass of the next tick, which is silent: the loop starts
    // a tick later, once soundCheck has set the field's volume.
    h.rs->stage.root().play();
    EXPECT_EQ(tickAndMix(h.rs->stage, false).peak, 0);
    Levels heard = tickAndMix(h.rs->stage);
    EXPECT_NEAR(heard.left, c.left * HeardFixture::kLevel, 1.0);
    EXPECT_NEAR(heard.right, c.right * HeardFixture::kLevel, 1.0);
    // The loop sounds on, tick after tick, while the field stands stopped.
    for (int i = 0; i < 15; ++i) {
      Levels later = tickAndMix(h.rs->stage);
      ASSERT_NEAR(later.left, c.left * HeardFixture::kLevel, 1.0) << "tick " << i;
      ASSERT_NEAR(later.right, c.right * HeardFixture::kLevel, 1.0) << "tick " << i;
    }
  }
}


// content/'s layer of fields, appearing on frame 2 of a test root with the strip at stop 6
// (x -4995), where the record player stands at stage x 600 and the others lie out of reach.
TEST(SoundFieldContent, FieldsAppearSilentlyThenSoundWithTheirBalance) {
  Book& book = contentCopy();
  if (!book.symbol("test_world_at_stop6")) {
    auto s = std::make_unique<Symbol>();
    s->className = "test_world_at_stop6";
    s->file = "sound_field_test";
    s->frames = 30;
    Placement p;
    p.name = "soundfields";
    p.symbol = book.symbol("world_soundfields_1");
    ASSERT_TRUE(p.symbol);
    p.from = 2;
    p.to = 30;
    Keyframe key;
    key.frame = 2;
    key.transform.x = -4995;
    p.keys.push_back(key);
    s->placements.push_back(p);
    book.symbols[s->className] = std::move(s);
  }
  auto rs = startAt("test_world_at_stop6");
  EXPECT_EQ(tickAndMix(rs->stage, false).peak, 0) << "the tick on which the fields appear";
  ClipRef player = rs->at("soundfields.recordplayer");
  ASSERT_TRUE(player);
  ASSERT_EQ(player.className(), "soundfield02acid_482");

  double left = 0, right = 0;
  for (int i = 0; i < 24; ++i) {
    Levels l = tickAndMix(rs->stage, i == 0);
    left += l.left, right += l.right;
  }
  const double volume = (1 - 88 / 2000.0) / 6, pan = 600 / 512.0 - 1;
  EXPECT_NEAR(player.soundTransform().volume, volume, 1e-12);
  for (const char* far : {"musicbox", "clock", "videogame"})
    EXPECT_EQ(rs->at(std::string("soundfields.") + far).soundTransform().volume, 0) << far;
  ASSERT_GT(right, 0);
  EXPECT_NEAR(left / right, 1 - pan, 0.01) << "right of centre: the left is turned down";
}

}  // namespace
}  // namespace hideaway::test
