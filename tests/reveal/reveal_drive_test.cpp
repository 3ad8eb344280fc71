// The reveal drive through real touch events on the fixture's handles: the worked sequences
// of the drag and release loops, the target's truncation, sign and clamp, the first step of a
// drag and of a release, a touch during the release loop, and the followers.
#include <gtest/gtest.h>

#include "reveal/reveal_drive.h"
#include "reveal/reveal_fixture.h"

namespace hideaway::test {
namespace {

// `list`, then one frame per step up (or down) to `to`.
std::vector<int> then(std::vector<int> list, int to) {
  for (int f = list.back(); f != to;) list.push_back(f += f < to ? 1 : -1);
  return list;
}

struct Worked {
  const char* name;
  std::string nest;
  Point far;     // where the finger holds the handle, in its holder: beyond the maximum
  bool release;  // pulled open to the maximum, then let go
  std::vector<int> frames;
};

// Drag rows: the nest's frame after the touch begin (the handle still at rest) and after each
// tick with the finger held beyond the maximum. Release rows: the frame at the maximum, after
// the lift (whose step runs at once) and after each tick until frame 1.
const Worked kWorked[] = {
    {"drag loop, maximum 100", kDoor, {-5000, 1}, false,
     then({1, 20, 36, 48, 58, 66, 72, 77, 81, 84, 87, 89, 91, 92}, 100)},
    {"drag loop, maximum 400", kBed, {1, -5000}, false,
     then({1, 80, 144, 195, 236, 268, 294, 315, 332, 345, 356, 364, 371, 376, 380, 384, 387,
           389, 391, 392},
          400)},
    {"release loop from 100", kRug, {5000, 1}, true,
     then({100, 93, 86, 80, 74, 69, 64, 59, 55, 51, 47, 43, 40, 37, 34, 31, 29, 27, 25, 23, 21,
           19, 17, 15, 14},
          1)},
    {"release loop from 400", kBed, {1, -5000}, true,
     then({400, 373, 348, 324, 302, 281, 262, 244, 227, 211, 197, 183, 170, 158, 147, 137, 127,
           118, 110, 102, 95, 88, 82, 76, 71, 66, 61, 57, 53, 49, 45, 42, 39, 36, 33, 30, 28,
           26, 24, 22, 20, 18, 16, 15},
          1)},
    {"release loop from 40", kDrawer[1], {1, 5000}, true,
     then({40, 37, 34, 31, 29, 27, 25, 23, 21, 19, 17, 15, 14}, 1)},
};

TEST(RevealDrive, WorkedSequencesOfTheDragAndReleaseLoops) {
  for (const Worked& w : kWorked) {
    SCOPED_TRACE(w.name);
    RevealFixture f;
    ClipRef nest = f.nest(w.nest), brain = f.brain(w.nest);
    std::vector<int> seen;
    if (w.release) {
      f.pullOpen(1, w.nest, w.far.x, w.far.y);
      seen.push_back(nest.frame());
      f.lift(1);
    } else {
      f.touchHandle(1, w.nest);
      f.moveTo(1, w.nest, w.far.x, w.far.y);
    }
    seen.push_back(nest.frame());
    while (seen.size() < w.frames.size()) {
      f.ticks(1);
      seen.push_back(nest.frame());
    }
    EXPECT_EQ(seen, w.frames);
    EXPECT_TRUE(brain.playing()) << "the loop runs on";
    f.ticks(1);
    if (w.release) {
      EXPECT_EQ(brain.frame(), RevealDrive::kRest) << "rests on the step after frame 1";
      EXPECT_FALSE(brain.playing());
    } else {
      EXPECT_EQ(nest.frame(), w.frames.back()) << "a finger held still moves nothing";
      EXPECT_TRUE(brain.playing()) << "the drag loop never ends by itself";
    }
  }
}

struct Target {
  const char* name;
  std::string nest;
  Point offset;  // the handle's offset, in its holder
  int target;
};

const Target kTargets[] = {
    {"-7.9 on a negated member: truncated, then negated", kBed, {1, -7.9}, 7},
    {"7.9 on an unnegated member", kRug, {7.9, 1}, 7},
    {"-0.9 on a negated member truncates to 0", kBed, {1, -0.9}, 1},
    {"1.99 truncates to 1", kChair, {1, 1.99}, 1},
    {"0.5 on a negated member", kDoor, {0.5, 1}, 1},
    {"a positive offset on a negated member", kBed, {1, 50}, 1},
    {"a negative offset on an unnegated member", kRug, {-30, 1}, 1},
    {"the other axis moves nothing", kDoor, {1, -300}, 1},
    {"beyond the maximum", kDrawer[0], {1, 500}, 40},
    {"far beyond any frame count", kDoor, {-1e12, 1}, 100},
};

TEST(RevealDrive, TheTargetIsTruncatedThenSignedThenClamped) {
  for (const Target& t : kTargets) {
    SCOPED_TRACE(t.name);
    RevealFixture f;
    f.touchHandle(1, t.nest);
    f.moveTo(1, t.nest, t.offset.x, t.offset.y);
    EXPECT_NEAR(f.handle(t.nest).x(), t.offset.x, 1e-6 * std::abs(t.offset.x));
    EXPECT_NEAR(f.handle(t.nest).y(), t.offset.y, 1e-6 * std::abs(t.offset.y));
    f.ticks(1);
    EXPECT_EQ(f.field("cam1.cam2." + t.nest + ".brain", "SETframe"), t.target);
    f.ticks(60);
    EXPECT_EQ(f.nest(t.nest).frame(), t.target) << "lands on the target exactly";
  }
  EXPECT_EQ(signedTarget(-7.9, true), 7);
  EXPECT_EQ(signedTarget(7.9, false), 7);
  EXPECT_EQ(signedTarget(-7.9, false), -7);
  EXPECT_EQ(signedTarget(std::nan(""), true), 0);
}

TEST(RevealDrive, TheFirstStepOfADragReadsTheHandleAtRest) {
  RevealFixture f;
  const std::string brain = "cam1.cam2." + std::string(kDoor) + ".brain";
  f.touchHandle(1, kDoor);
  EXPECT_EQ(f.brain(kDoor).frame(), RevealDrive::kDrag);
  EXPECT_TRUE(f.brain(kDoor).playing());
  EXPECT_EQ(f.field(brain, "SETframe"), 1);
  EXPECT_EQ(f.field(brain, "YO"), 1);
  EXPECT_EQ(f.field(brain, "hori"), 0);
  EXPECT_EQ(f.field(brain, "speed"), 0);
  EXPECT_EQ(f.field(brain, "dragging"), 1);
  EXPECT_EQ(f.nest(kDoor).frame(), 1);
  EXPECT_TRUE(f.entered.empty()) << "no frame entered";
  // A move alone steps nothing: the next step is the next tick's.
  f.moveTo(1, kDoor, -50, 1);
  EXPECT_EQ(f.nest(kDoor).frame(), 1);
  f.ticks(1);
  EXPECT_EQ(f.nest(kDoor).frame(), 10);  // 1 + 49 / 5
}

TEST(RevealDrive, ATouchOutOnFrame1DuringTheDragLoopRestsAtOnce) {
  RevealFixture f;
  f.touchHandle(1, kChair);
  f.ticks(3);
  ASSERT_TRUE(f.brain(kChair).playing());
  f.lift(1);
  EXPECT_EQ(f.brain(kChair).frame(), RevealDrive::kRest);
  EXPECT_FALSE(f.brain(kChair).playing());
  EXPECT_EQ(f.field("cam1.cam2.chair.brain", "dragging"), 0);
  EXPECT_TRUE(f.entered.empty());
}

TEST(RevealDrive, MovingTheFingerBackWhileHoldingEasesDownWithDivisor5) {
  RevealFixture f;
  f.pullOpen(1, kChair, 1, 50);
  ASSERT_EQ(f.nest(kChair).frame(), 50);
  f.moveTo(1, kChair, 1, 1);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    f.ticks(1);
    seen.push_back(f.nest(kChair).frame());
  }
  EXPECT_EQ(seen, (std::vector<int>{40, 32, 25, 20})) << "50 - 49 / 5 = 40.2, truncated";
  EXPECT_EQ(f.field("cam1.cam2.chair.brain", "dragging"), 1);
}

TEST(RevealDrive, ATouchDuringTheReleaseLoopContinuesFromTheCurrentFrameWithDivisor5) {
  RevealFixture f;
  f.pullOpen(1, kDoor, -500, 1);
  f.lift(1);
  f.ticks(3);
  ASSERT_EQ(f.nest(kDoor).frame(), 74);
  f.touchHandle(2, kDoor);  // the handle is back at its rest point
  EXPECT_EQ(f.nest(kDoor).frame(), 59) << "74 - 73 / 5, not 74 - 73 / 15";
  EXPECT_EQ(f.brain(kDoor).frame(), RevealDrive::kDrag);
  f.ticks(1);
  EXPECT_EQ(f.nest(kDoor).frame(), 47);
  for (const Entered& e : f.entered) EXPECT_NE(e.frame, 1) << "the drive did not pass rest";
}

struct FirstStep {
  const char* name;
  bool regrab;  // a new touch during the release loop; otherwise the lift from the maximum
  Entered first, next;
};

const FirstStep kFirstSteps[] = {
    {"a drag's first step sees dragging 0", true, {"door", 59, 0}, {"door", 47, 1}},
    {"a release's first step sees dragging 1", false, {"door", 93, 1}, {"door", 86, 0}},
};

TEST(RevealDrive, TheFirstStepsFrameScriptSeesTheFlagBeforeTheHandleSetsIt) {
  for (const FirstStep& s : kFirstSteps) {
    SCOPED_TRACE(s.name);
    RevealFixture f;
    f.pullOpen(1, kDoor, -500, 1);
    if (s.regrab) {
      f.lift(1);
      f.ticks(3);
    }
    f.entered.clear();
    if (s.regrab)
      f.touchHandle(2, kDoor);
    else
      f.lift(1);
    ASSERT_EQ(f.entered.size(), 1u) << "the first step runs within the touch handler";
    EXPECT_EQ(f.entered[0], s.first);
    f.ticks(1);
    EXPECT_EQ(f.entered.back(), s.next);
  }
}

struct Followed {
  std::string nest;
  Point pull;
  std::vector<std::string> followers;  // in the member's order
};

TEST(RevealDrive, FollowersShowTheNestsFrameAfterEveryStepInOrder) {
  const Followed cases[] = {
      {kBed, {1, -250}, {"bedtop", "bedfront", "bedback", "bedmonster"}},
      {kRug, {90, 1}, {"rugshade"}},
  };
  for (const Followed& c : cases) {
    SCOPED_TRACE(c.nest);
    RevealFixture f;
    ClipRef nest = f.nest(c.nest);
    int steps = 0;
    auto check = [&] {
      std::vector<std::string> expected;
      for (const std::string& name : c.followers) {
        EXPECT_EQ(nest.parent().child(name).frame(), nest.frame()) << name;
        expected.push_back(name + ":" + std::to_string(nest.frame()));
      }
      if (!f.moved.empty()) {
        EXPECT_EQ(f.moved, expected);
        ++steps;
      }
      f.moved.clear();
    };
    f.moved.clear();
    f.touchHandle(1, c.nest);
    f.moveTo(1, c.nest, c.pull.x, c.pull.y);
    for (int i = 0; i < 40; ++i) f.ticks(1), check();
    f.lift(1);
    check();
    for (int i = 0; i < 60; ++i) f.ticks(1), check();
    EXPECT_EQ(nest.frame(), 1);
    EXPECT_GT(steps, 20) << "the followers moved on every step that moved the nest";
  }
}

}  // namespace
}  // namespace hideaway::test
