// The camera: easing a fiftieth of the remaining way per tick, the parallax layers' factors,
// reversal in mid-pan, and the monster layer's lift off iPad.
#include <gtest/gtest.h>

#include <cmath>

#include "navigation/camera.h"
#include "navigation/nav_fixture.h"

namespace hideaway::test {
namespace {

struct Layers {
  double strip, megatext, loader, title, credits, monster;
};
Layers layers(NavFixture& f) {
  return {f.at("cam1.cam2").x(),      f.at("cam1.megatext").x(), f.at("cam1.megatextloader").x(),
          f.at("cam1.titleText").x(), f.at("cam1.credits").x(),  f.at("cam1.monster").x()};
}

void expectRatios(const Layers& l, int tick) {
  EXPECT_DOUBLE_EQ(l.megatext, l.strip * 1.25) << "tick " << tick;
  EXPECT_DOUBLE_EQ(l.loader, l.strip * 1.25) << "tick " << tick;
  EXPECT_DOUBLE_EQ(l.title, l.strip * 1.5) << "tick " << tick;
  EXPECT_DOUBLE_EQ(l.credits, l.strip * 1.75) << "tick " << tick;
  EXPECT_DOUBLE_EQ(l.monster, l.strip * 2) << "tick " << tick;
}

TEST(Camera, FirstTickTowardStop2MovesEveryLayerByItsFactor) {
  NavFixture f({.camera = true});
  f.ticks(3);
  Layers before = layers(f);
  EXPECT_EQ(before.strip, 0) << "goX 0: a strip at 0 stays there";
  f.root().goX = -800;
  f.ticks(1);
  Layers l = layers(f);
  EXPECT_DOUBLE_EQ(l.strip, -16);
  EXPECT_DOUBLE_EQ(l.megatext, -20);
  EXPECT_DOUBLE_EQ(l.loader, -20);
  EXPECT_DOUBLE_EQ(l.title, -24);
  EXPECT_DOUBLE_EQ(l.credits, -28);
  EXPECT_DOUBLE_EQ(l.monster, -32);
}

TEST(Camera, EachTickCoversAFiftiethOfTheRemainingDistance) {
  struct Case {
    double from;
    int target;
    double next;
  };
  const Case cases[] = {
      {-801, -800, -800.98},            // 1 unit left of the target: 0.02 to the right
      {0, -9659, -193.18},              // the rewind's counterpart: the largest first step
      {-9659, 0, -9659 + 193.18},       // rewind from a settled last stop
      {-800, -800, -800},               // at rest it stays put, with no snap
  };
  for (const Case& c : cases) {
    NavFixture f({.camera = true});
    f.ticks(1);
    f.stripAt(c.from);
    f.root().goX = c.target;
    f.ticks(1);
    EXPECT_NEAR(f.at("cam1.cam2").x(), c.next, 1e-9) << "from " << c.from << " to " << c.target;
  }
}

TEST(Camera, HalfTheWayTakes35TicksAndTheStripNeverPassesTheTarget) {
  NavFixture f({.camera = true});
  f.ticks(1);
  f.root().goX = -800;
  double last = 0;
  for (int t = 1; t <= 400; ++t) {
    f.ticks(1);
    Layers l = layers(f);
    expectRatios(l, t);
    ASSERT_LT(l.strip, last) << "moves left on every tick, tick " << t;
    ASSERT_GT(l.strip, -800) << "never reaches or passes the target, tick " << t;
    if (t == 34) {
      EXPECT_GT(l.strip, -400);
    }
    if (t == 35) {
      EXPECT_LT(l.strip, -400) << "half the way after 35 ticks";
    }
    if (t == 228) {
      EXPECT_LT(l.strip, -792) << "99% after 228 ticks";
    }
    last = l.strip;
  }
}

TEST(Camera, ANewTargetInMidPanTurnsTheStripOnTheNextTick) {
  NavFixture f({.camera = true});
  f.ticks(1);
  f.root().goX = -800;
  f.ticks(20);
  const double mid = f.at("cam1.cam2").x();
  f.root().goX = 0;  // back to stop 1 while heading for stop 2
  f.ticks(1);
  EXPECT_DOUBLE_EQ(f.at("cam1.cam2").x(), mid + (0 - mid) / 50);
  f.root().goX = -2825;  // farther ahead: the step grows at once
  const double before = f.at("cam1.cam2").x();
  f.ticks(1);
  EXPECT_DOUBLE_EQ(f.at("cam1.cam2").x(), before + (-2825 - before) / 50);
  expectRatios(layers(f), 22);
}

TEST(Camera, TheMonsterLayerStands55HigherOffIPadAndTheCameraStops) {
  for (int ipad : {1, 0}) {
    NavFixture f({.camera = true, .ipad = ipad});
    f.ticks(5);
    EXPECT_EQ(f.at("cam1.monster").y(), ipad ? NavFixture::kMonsterY : NavFixture::kMonsterY - 55)
        << "ipad " << ipad;
    EXPECT_EQ(f.at("cam1").frame(), 1);
    EXPECT_FALSE(f.at("cam1").playing());
    f.root().goX = -1000;
    f.ticks(1);
    EXPECT_DOUBLE_EQ(f.at("cam1.monster").x(), -40) << "the same factor 2 on every device";
  }
}

}  // namespace
}  // namespace hideaway::test
