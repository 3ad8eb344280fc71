// The navigation through the real book: what the content offers the page stops, a turn of
// every page by presses on the arrows and a rewind, and the monster layer per device class.
#include <gtest/gtest.h>

#include "navigation/page_stops.h"
#include "support/real_book.h"

namespace hideaway::test {
namespace {

// The root's layout frame, with the forward arrow's entrance run finished.
void layoutAndSettle(BookRun& run) {
  // ASSERT_GE returns only from this helper when it fails: the ticks are then skipped, but the
  // calling test still goes on.
  run.untilLayout();
  ASSERT_GE(run.stage.root().frame(), 15);
  // The page-turning test relies on these ticks, as it begins by requiring the forward arrow on
  // frame 30, the last one before "out".
  run.ticks(60);
}

TEST(NavigationBook, TheContentHoldsEveryClipAndLabelTheStopsAddress) {
  BookRun run;
  layoutAndSettle(run);
  const std::optional<StopTable> table = stopTableOf(realBook());
  ASSERT_TRUE(table);
  for (const std::string& path : stopTableNeeds().fromRoot) EXPECT_TRUE(run.at(path)) << path;
  for (const char* arrow : {"forward", "rewind"}) {
    EXPECT_EQ(run.at(arrow).labelFrame("in"), 2) << arrow;
    EXPECT_EQ(run.at(arrow).labelFrame("out"), 31) << arrow;
    EXPECT_GE(run.at(arrow).frames(), 32) << arrow;
  }
  // Only the order of the two labels matters for this clip, so their exact frames are left open.
  EXPECT_GT(run.at("rewindbutt").labelFrame("in"), 0);
  EXPECT_GT(run.at("rewindbutt").labelFrame("out"), run.at("rewindbutt").labelFrame("in"));
  EXPECT_GT(run.at("cam1.monster").labelFrame("empty"), 0);
  // The animations the stops play and stop have frames to run through.
  for (const char* path : {"cam1.cam2.mommy.mommy", "cam1.cam2.ball.mommy",
                           "cam1.cam2.door.door.head", "cam1.cam2.door.door.head.head",
                           "cam1.cam2.closet.newspaper.newspaper",
                           "cam1.cam2.closet.newspaper.monster",
                           "cam1.cam2.closet.newspaper.monster.head",
                           "cam1.cam2.fireplace.monster.eye1", "cam1.cam2.fireplace.monster.eye2"})
    EXPECT_GT(run.at(path).frames(), 1) << path;
}

// The strip of room N runs from -stopX(N) to -stopX(N) + 1024.

TEST(NavigationBook, ThePresentationClipsStandInTheRoomsOfTheirStops) {
  BookRun run;
  layoutAndSettle(run);
  struct Room {
    const char* path;
    int stop;
  };
  for (Room r : {Room{"cam1.cam2.mommy", 2}, Room{"cam1.cam2.door", 5},
                 Room{"cam1.cam2.closet", 6}, Room{"cam1.cam2.fireplace", 9},
                 Room{"cam1.cam2.ball", 10}}) {
    // With the strip at stopX(N), a clip at x on it shows at x + stopX(N). The two bounds ask that
    // this lies strictly between 0 and 1024. Only the clip's origin is tested, not its extent.
    const double x = run.at(r.path).x();
    EXPECT_GT(x, -stopX(r.stop)) << r.path;
    EXPECT_LT(x, -stopX(r.stop) + 1024) << r.path;
  }
}

TEST(NavigationBook, PressesTurnEveryPageAndRewindReturnsToTheFirst) {
  BookRun run;
  layoutAndSettle(run);
  ASSERT_EQ(run.at("forward").frame(), 30) << "the forward arrow is shown";
  for (int stop = 2; stop <= stopCount(); ++stop) {
    SCOPED_TRACE("stop " + std::to_string(stop));
    // Taken before the press because oldx must hold where the strip really stood, which after
    // easing is only near the previous stopX.
    const double before = run.at("cam1.cam2").x();
    run.press("forward.butt");
    EXPECT_EQ(run.field("", "setNow"), stop);
    EXPECT_EQ(run.field("", "goX"), stopX(stop));
    EXPECT_EQ(run.field("", "oldx"), before);
    // Stop 2 gives 3, the sound bank's frame for page 1.
    EXPECT_EQ(run.field("", "blopper"), stop + 1);
    run.ticks(400);  // 0.98^400: within 0.04 % of the way
    // Each tick covers a fiftieth of what remains, so the strip only approaches its goal: a way of
    // 1024 units leaves about 0.3 after 400 ticks.
    EXPECT_NEAR(run.at("cam1.cam2").x(), stopX(stop), 1);
    // The credits follow the strip's current x, not its goal, so this holds exactly even while the
    // strip is still short of the stop.
    EXPECT_DOUBLE_EQ(run.at("cam1.credits").x(), run.at("cam1.cam2").x() * 1.75);
  }
  EXPECT_EQ(run.at("forward").frame(), 1) << "gone at the last stop";
  EXPECT_EQ(run.at("rewindbutt").frame(), run.at("rewindbutt").frames())
      << "the rewind control's \"out\" run has come to rest";

  const double last = run.at("cam1.cam2").x();
  run.press("rewindbutt.buttRewind");
  EXPECT_EQ(run.field("", "setNow"), 1);
  EXPECT_EQ(run.field("", "goX"), 0);
  // A rewind does not follow the stop + 1 pattern of the presses, which would give 2 for stop 1.
  EXPECT_EQ(run.field("", "blopper"), 11);
  EXPECT_EQ(run.at("forward").frame(), 2) << "the forward arrow comes in again";
  EXPECT_EQ(run.at("rewind").frame(), 31) << "the back arrow leaves";
  run.ticks(1);
  // One tick of the same easing: from -10000 the strip would go to -9800.
  EXPECT_DOUBLE_EQ(run.at("cam1.cam2").x(), last + (0 - last) / 50);
}

TEST(NavigationBook, TheMonsterLayerStands55HigherOffIPad) {
  DeviceInfo phone = BookRun::defaultDevice();
  phone.screen = phone.fullScreen = {1136, 640};
  BookRun ipad, iphone5(phone);
  layoutAndSettle(ipad);
  layoutAndSettle(iphone5);
  // Fatal, because the comparison below means nothing unless this run was really classed as the
  // other device. A smaller y stands higher.
  ASSERT_EQ(iphone5.field("", "iphone5"), 1);
  EXPECT_EQ(iphone5.at("cam1.monster").y(), ipad.at("cam1.monster").y() - 55);
}

}  // namespace
}  // namespace hideaway::test
