// A small hand takes a drawer by its front, anywhere: each drawer of the real chest takes a
// touch on every part of its front, before its first pull (handle at scale 1) and after a
// release (0.6), on every device; and a drawer held at rest (1.5) never covers its
// neighbours' handles, so a second finger there still lands on the neighbour, as the lock
// between drawers needs.
#include <gtest/gtest.h>

#include <string>

#include "reveal/reveal_drive.h"
#include "reveal/touch_handle.h"
#include "support/real_book.h"

namespace hideaway::test {
namespace {

const char* const kDrawers[] = {"drawer01", "drawer02", "drawer03"};

// Points on a drawer's front (drawer_front, 284 x 62 at (48, 52) in the drawer's own
// coordinates): the middle, both ends (the far corners and 126 from the middle), and rows 8
// inside its top and bottom edges (the edges themselves stay clear of the drawers beside it at
// every scale, so that no drawer ever takes a touch meant for its neighbour).
struct Grab {
  const char* where;
  double x, y;
};
const Grab kGrabs[] = {
    {"middle", 190, 83},          {"left end", 52, 83},      {"right end", 328, 83},
    {"126 left", 64, 83},         {"126 right", 316, 83},    {"top left", 56, 60},
    {"top right", 324, 60},       {"bottom left", 56, 106},  {"bottom right", 324, 106},
    {"top middle", 190, 60},      {"bottom middle", 190, 106},
};

void toChest(BookRun& run) {
  run.untilLayout();
  while (run.field("", "setNow") < 4) {
    run.press("forward.butt");
    run.ticks(400);
  }
}

std::string path(const char* drawer) { return std::string("cam1.cam2.chest.") + drawer; }

void expectEveryGrabTakes(BookRun& run, double scale) {
  for (const char* d : kDrawers) {
    ClipRef nest = run.at(path(d)), handle = run.at(path(d) + ".dragger.dragger");
    ASSERT_TRUE(nest && handle) << d;
    ASSERT_DOUBLE_EQ(handle.scaleX(), scale) << d;
    for (const Grab& g : kGrabs) {
      const Point p = nest.toStage({g.x, g.y});
      ClipRef hit = run.stage.hitTest(p);
      EXPECT_EQ(hit, handle) << d << " " << g.where << " at scale " << scale << ": "
                             << (hit ? std::string(hit.className()) + " " + std::string(hit.name())
                                     : std::string("nothing"));
    }
  }
}

TEST(DrawerGrab, AFingerAnywhereOnADrawersFrontTakesThatDrawer) {
  for (Size screen : {Size{1024, 768}, Size{1136, 640}, Size{960, 640}}) {
    SCOPED_TRACE(std::to_string(int(screen.width)) + "x" + std::to_string(int(screen.height)));
    DeviceInfo device = BookRun::defaultDevice();
    device.screen = device.fullScreen = screen;
    BookRun run(device);
    toChest(run);
    expectEveryGrabTakes(run, 1);
    // A touch on each drawer's end pulls that drawer; the release leaves its handle at 0.6.
    for (const char* d : kDrawers) {
      ClipRef nest = run.at(path(d));
      run.stage.touchBegin(1, nest.toStage({60, 100}));
      RevealDrive* drive = run.at(path(d) + ".brain").as<RevealDrive>();
      ASSERT_TRUE(drive);
      EXPECT_EQ(run.field(path(d) + ".brain", "dragging"), 1) << d << " is held by its end";
      run.stage.touchEnd(1);
      run.ticks(80);
      EXPECT_EQ(nest.frame(), 1) << d;
    }
    expectEveryGrabTakes(run, TouchHandle::kLetGoScale);
  }
}

TEST(DrawerGrab, AHeldDrawerLeavesItsNeighboursHandlesToThem) {
  for (const char* held : kDrawers) {
    SCOPED_TRACE(held);
    BookRun run;
    toChest(run);
    ClipRef handle = run.at(path(held) + ".dragger.dragger");
    run.stage.touchBegin(1, handle.toStage({0, 0}));
    ASSERT_DOUBLE_EQ(handle.scaleX(), TouchHandle::kHeldScale);
    for (const char* other : kDrawers) {
      if (std::string(other) == held) continue;
      ClipRef theirs = run.at(path(other) + ".dragger.dragger");
      EXPECT_EQ(run.stage.hitTest(theirs.toStage({0, 0})), theirs) << other;
    }
    run.stage.touchEnd(1);
  }
}

}  // namespace
}  // namespace hideaway::test
