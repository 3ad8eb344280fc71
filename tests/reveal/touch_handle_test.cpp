// The handle holders through real touch events: what a touch begin and a touch out do to the
// handle, the drive and its flag; the drawers' lock; the narration layer during a closet drag.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "reveal/reveal_drive.h"
#include "reveal/reveal_fixture.h"
#include "reveal/touch_handle.h"

namespace hideaway::test {
namespace {

TEST(TouchHandle, ABeginDragsKeepingTheOffsetAndATouchOutSnapsTheHandleBack) {
  RevealFixture f;
  ClipRef handle = f.handle(kDoor), holder = f.nest(kDoor).child("dragger");
  // Down 5 units right of the handle's origin: the handle does not jump under the finger.
  f.stage->touchBegin(1, holder.toStage({6, 1}));
  f.stage->touchMove(1, holder.toStage({-54, 21}));
  EXPECT_DOUBLE_EQ(handle.x(), -59);
  EXPECT_DOUBLE_EQ(handle.y(), 21);
  EXPECT_EQ(f.field("cam1.cam2.door.brain", "dragging"), 1);
  f.ticks(5);
  ASSERT_GT(f.nest(kDoor).frame(), 1);
  f.lift(1);
  EXPECT_DOUBLE_EQ(handle.x(), TouchHandle::kRest);
  EXPECT_DOUBLE_EQ(handle.y(), TouchHandle::kRest);
  EXPECT_EQ(f.field("cam1.cam2.door.brain", "dragging"), 0);
  EXPECT_EQ(f.brain(kDoor).frame(), RevealDrive::kRelease);
  // The drag ended with the lift: a new finger elsewhere moves nothing.
  f.stage->touchBegin(2, {900, 700});
  f.stage->touchMove(2, {100, 100});
  EXPECT_DOUBLE_EQ(handle.x(), TouchHandle::kRest);
}

TEST(TouchHandle, AFingerSlidingAcrossAnIdleHandleAndOffLeavesTheDriveResting) {
  RevealFixture f;
  ClipRef holder = f.nest(kChair).child("dragger");
  f.stage->touchBegin(1, {900, 700});
  f.stage->touchMove(1, holder.toStage({1, 1}));
  f.stage->touchMove(1, {900, 700});
  EXPECT_EQ(f.brain(kChair).frame(), RevealDrive::kRest);
  EXPECT_FALSE(f.brain(kChair).playing());
  EXPECT_DOUBLE_EQ(f.handle(kChair).x(), 1);
  EXPECT_DOUBLE_EQ(f.handle(kChair).y(), 1);
}

TEST(TouchHandle, TheBallAndClosetKindsPlayOnAndTheDrawersKindStops) {
  RevealFixture f;
  f.ticks(4);
  EXPECT_TRUE(f.nest(kDoor).child("dragger").playing());
  EXPECT_TRUE(f.nest(kCloset).child("dragger").playing());
  EXPECT_EQ(f.nest(kDrawer[0]).child("dragger").frame(), 1);
  EXPECT_FALSE(f.nest(kDrawer[0]).child("dragger").playing());
  // Listening again on every loop changes nothing: one begin, one drag.
  f.touchHandle(1, kDoor);
  f.moveTo(1, kDoor, -21, 1);
  f.ticks(1);
  EXPECT_EQ(f.nest(kDoor).frame(), 5);
}

// One step of the drawers' story and the state of the three drawers after it.
struct LockStep {
  const char* what;
  std::function<void(RevealFixture&)> act;
  int chestOpen;
  std::array<int, 3> dragging;    // each drive's flag
  std::array<bool, 3> running;    // each drive in one of its loops
  std::array<double, 3> scale;    // each handle's scale
  int top;                        // the drawer drawn over the others (0: as placed)
};

TEST(TouchHandle, TheChestsLockLetsOneDrawerDragAtATime) {
  const LockStep story[] = {
      {"finger 1 takes drawer 1",
       [](RevealFixture& f) {
         f.touchHandle(1, kDrawer[0]);
         f.moveTo(1, kDrawer[0], 1, 20);
         f.ticks(5);
       },
       1, {1, 0, 0}, {true, false, false}, {1.5, 1, 1}, 1},
      {"finger 2 on drawer 2 is refused",
       [](RevealFixture& f) { f.touchHandle(2, kDrawer[1]); },
       1, {1, 0, 0}, {true, false, false}, {1.5, 1, 1}, 1},
      {"lifting the refused finger frees the lock",
       [](RevealFixture& f) { f.lift(2); },
       0, {1, 0, 0}, {true, false, false}, {1.5, 0.6, 1}, 1},
      {"so finger 3 can take drawer 3 while drawer 1 is dragged",
       [](RevealFixture& f) { f.touchHandle(3, kDrawer[2]); },
       1, {1, 0, 1}, {true, false, true}, {1.5, 0.6, 1.5}, 3},
      {"a finger sliding across drawer 2 frees it again",
       [](RevealFixture& f) {
         f.stage->touchBegin(4, {900, 700});
         f.stage->touchMove(4, f.handle(kDrawer[1]).toStage({0, 0}));
         f.stage->touchMove(4, {900, 700});
       },
       0, {1, 0, 1}, {true, false, true}, {1.5, 0.6, 1.5}, 3},
      {"lifting finger 1 releases drawer 1",
       [](RevealFixture& f) { f.lift(1); },
       0, {0, 0, 1}, {true, false, true}, {0.6, 0.6, 1.5}, 3},
  };
  RevealFixture f;
  ClipRef chest = f.at("cam1.cam2.chest");
  const ClipRef firstOnTop = chest.child("drawer03");
  for (const LockStep& s : story) {
    SCOPED_TRACE(s.what);
    s.act(f);
    EXPECT_EQ(f.field("cam1.cam2.chest", "chestOpen"), s.chestOpen);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(kDrawer[i]);
      EXPECT_EQ(f.field("cam1.cam2." + kDrawer[i] + ".brain", "dragging"), s.dragging[i]);
      EXPECT_EQ(f.brain(kDrawer[i]).playing(), s.running[i]);
      EXPECT_DOUBLE_EQ(f.handle(kDrawer[i]).scaleX(), s.scale[i]);
      EXPECT_DOUBLE_EQ(f.handle(kDrawer[i]).scaleY(), s.scale[i]);
    }
    ClipRef top = s.top ? chest.child("drawer0" + std::to_string(s.top)) : firstOnTop;
    EXPECT_EQ(chest.get()->children.back(), top.id()) << "drawn over the other drawers";
  }
  EXPECT_EQ(f.nest(kDrawer[1]).frame(), 1) << "the refused drawer never moved";
  EXPECT_GT(f.nest(kDrawer[0]).frame(), 1);
}

TEST(TouchHandle, TheNarrationLayerTakesNoTouchWhileTheClosetIsHeld) {
  RevealFixture f;
  ClipRef layer = f.at("cam1.megatext"), button = f.at("cam1.megatext.sound01");
  const Point onButton = button.toStage({36, 36});
  auto tapButton = [&](int id) {
    f.stage->touchBegin(id, onButton);
    f.stage->touchEnd(id);
  };
  tapButton(0);
  ASSERT_EQ(f.buttonTouches, (std::vector<std::string>{"begin", "press"}));

  struct Case {
    const char* name;
    bool layerOffBefore;  // the layer's input state before the drag
  };
  for (Case c : {Case{"layer on before", false}, Case{"layer off before", true}}) {
    SCOPED_TRACE(c.name);
    layer.setInput(!c.layerOffBefore);
    layer.setInputChildren(!c.layerOffBefore);
    f.buttonTouches.clear();
    f.touchHandle(1, kCloset);
    EXPECT_FALSE(layer.input());
    EXPECT_FALSE(layer.inputChildren());
    EXPECT_NE(f.stage->hitTest(onButton), button);
    tapButton(2);
    EXPECT_TRUE(f.buttonTouches.empty()) << "the button took a touch during the drag";
    f.lift(1);
    EXPECT_TRUE(layer.input()) << "on again after the release, whatever it was before";
    EXPECT_TRUE(layer.inputChildren());
    tapButton(0);
    EXPECT_EQ(f.buttonTouches, (std::vector<std::string>{"begin", "press"}));
  }
  // The ball kind leaves the layer alone.
  f.touchHandle(1, kDoor);
  EXPECT_TRUE(layer.input());
  EXPECT_TRUE(layer.inputChildren());
}

}  // namespace
}  // namespace hideaway::test
