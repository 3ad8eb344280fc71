// The reveal nests of the real book: each stands at the stop whose words name it, with a
// handle holder of the right kind, a drive, its followers, and a handle that takes a touch on
// its origin there; the narration layer takes no touch while the closet door is held.
#include <gtest/gtest.h>

#include "app/scenario.h"
#include "reveal/drive_members.h"
#include "runtime/kind_params.h"
#include "reveal/reveal_drive.h"
#include "reveal/touch_handle.h"
#include "support/real_book.h"

namespace hideaway::test {
namespace {

// One row per nest: `stop` is the value of the root's `setNow` field at which the nest is looked
// for, and the other three are class names, compared exactly with what stands on the stage.
struct Placed {
  const char* nest;    // class
  int stop;            // the stop whose words name it
  const char* holder;  // handle holder class
  const char* drive;   // drive class
};

// Rows must stay in rising order of stop. One run walks the table from top to bottom and toStop
// only goes forward, so a row for stop 3 placed after one for stop 8 would be looked for at stop
// 8.
const Placed kPlaced[] = {
    {"panel3arrow_116", 2, "touchdragball_480", "facepullcontrol_118"},
    {"stairsnest_289", 3, "touchdragball_480", "facepullcontrolstairs_294"},
    {"drawer01_132", 4, "touchdragdrawers_136", "facepullcontroldrawers_135"},
    {"drawer02_167", 4, "touchdragdrawers_136", "facepullcontroldrawers_135"},
    {"drawer03_153", 4, "touchdragdrawers_136", "facepullcontroldrawers_135"},
    {"frontdoornest_211", 5, "touchdragball_480", "facepullcontrolfrontdoor_225"},
    {"closetdoornest_242", 6, "touchdragcloset_246", "facepullcontrolcloset_244"},
    {"chairnest_267", 6, "touchdragball_480", "facepullcontrolnewspaper_284"},
    {"rug3duhnest_308", 8, "touchdragball_480", "facepullcontrolrug_310"},
    {"flowerpotnest_325", 8, "touchdragball_480", "facepullcontrolflowerpot_329"},
    {"panel9monster_356", 9, "touchdragball_480", "facepullcontrolfiremonster_362"},
    {"monsterballnest_428", 10, "touchdragball_480", "facepullcontrolmonsterball_479"},
};

// Searches the whole stage by class, since the table holds no instance paths. Clips without a
// symbol are skipped, and the result is empty when the class is not on the stage.
std::vector<ClipRef> live(Stage& stage, std::string_view cls) {
  std::vector<ClipRef> found;
  stage.forEach([&](Clip& c) {
    if (c.symbol && c.symbol->className == cls) found.push_back(stage.ref(c.id));
  });
  return found;
}

// Presses forward until `setNow` reaches `stop`, with 400 ticks after each press before the field
// is read again. At or past the stop it does nothing, so rows that share a stop cost no extra
// presses.
void toStop(BookRun& run, int stop) {
  while (run.field("", "setNow") < stop) {
    run.press("forward.butt");
    run.ticks(400);
  }
}

// The three device classes: the stage's 1024 x 768 with more or less beyond its sides.
const Size kScreens[] = {{1024, 768}, {1136, 640}, {960, 640}};

TEST(RevealBook, EveryNestStandsAtItsStopWithAHandleThatTakesTheTouch) {
  std::size_t nests = 0;
  // Each symbol adds 1 if its behaviour is a reveal nest, else 0; the null test comes first
  // because many symbols may have no behaviour. A nest added to the content without a row in the
  // table then fails the count.
  for (const auto& [cls, s] : realBook().symbols)
    nests += s->behaviour && s->behaviour->kind == "revealNest";
  ASSERT_EQ(std::size(kPlaced), nests) << "every nest of the content is placed";
  for (Size screen : kScreens) {
    SCOPED_TRACE(std::to_string(int(screen.width)) + "x" + std::to_string(int(screen.height)));
    DeviceInfo device = BookRun::defaultDevice();
    device.screen = device.fullScreen = screen;
    // Each screen size gets a fresh run, because the walk below leaves the book at stop 10 and
    // cannot go back.
    BookRun run(device);
    run.untilLayout();
    for (const Placed& p : kPlaced) {
      SCOPED_TRACE(p.nest);
      toStop(run, p.stop);
      std::vector<ClipRef> nests = live(run.stage, p.nest);
      ASSERT_EQ(nests.size(), 1u) << "one nest of the class stands in the world";
      ClipRef nest = nests[0], holder = nest.child("dragger"), brain = nest.child("brain");
      EXPECT_EQ(holder.className(), p.holder);
      EXPECT_EQ(brain.className(), p.drive);
      RevealDrive* drive = brain.as<RevealDrive>();
      ASSERT_TRUE(drive);
      // Followers are named relative to the nest's parent, so they are its siblings. One with
      // fewer frames than the nest could not show the nest's last ones.
      for (const std::string& follower : drive->member().followers) {
        ClipRef f = nest.parent().child(follower);
        ASSERT_TRUE(f) << follower;
        EXPECT_GE(f.frames(), nest.frames()) << "a follower shows every frame of its nest";
      }
      EXPECT_GE(nest.frames(), drive->member().maximum) << "a full pull reaches every frame";
      ClipRef handle = holder.child("dragger");
      EXPECT_DOUBLE_EQ(handle.x(), TouchHandle::kRest);
      EXPECT_DOUBLE_EQ(handle.y(), TouchHandle::kRest);
      // The handle's own origin in stage coordinates, the point that must lie on the visible
      // stage. The sides come from the root's fields because they differ by device; the height is
      // 768 on all three.
      const Point origin = handle.toStage({0, 0});
      EXPECT_GT(origin.x, run.field("", "farLeft"));
      EXPECT_LT(origin.x, run.field("", "farRight"));
      EXPECT_GT(origin.y, 0);
      EXPECT_LT(origin.y, 768);
      EXPECT_EQ(run.stage.hitTest(origin), handle) << "the handle itself takes the touch";
    }
  }
}

// Reads the maximum straight from the content's parameters, without starting a run. The drive
// clamps its pull to that maximum, so a smaller one would leave later frames of the nest out of
// reach.
TEST(RevealBook, TheClosetsDriveReachesEveryBandOfItsSchedule) {
  const Symbol* drive = realBook().symbol("facepullcontrolcloset_244");
  ASSERT_TRUE(drive && drive->behaviour);
  KindParams params(*drive->behaviour->params, "closet");
  EXPECT_GE(readDriveMember(params).maximum, 92);
}

TEST(RevealBook, TheWordsTakeNoTouchWhileTheClosetDoorIsHeld) {
  BookRun run;
  run.untilLayout();
  toStop(run, 6);
  ClipRef button = run.at("cam1.megatext.sound05.butt"), bank = run.at("soundbank");
  ASSERT_TRUE(button);
  // Taken and checked before the door is touched, so that a miss later on can only come from the
  // hold.
  const Point onButton = run.stage.pressPoint(button);
  ASSERT_EQ(run.stage.hitTest(onButton), button);
  ClipRef handle = run.at("cam1.cam2.closet.door.dragger.dragger");
  run.stage.touchBegin(1, handle.toStage({0, 0}));
  EXPECT_NE(run.stage.hitTest(onButton), button);
  // Touch 1 still holds the door here. A second finger then makes a whole tap on the button, and
  // the sound bank must stay on this frame.
  const int resting = bank.frame();
  run.stage.touchBegin(2, onButton);
  run.stage.touchEnd(2);
  EXPECT_EQ(bank.frame(), resting) << "no narration started";
  run.stage.touchEnd(1);
  EXPECT_EQ(run.stage.hitTest(onButton), button);
  // The same button must move the bank once the door is free; otherwise the check above would also
  // pass with a button that does nothing.
  run.press("cam1.megatext.sound05.butt");
  EXPECT_NE(bank.frame(), resting) << "after the release the button takes its press";
}

}  // namespace
}  // namespace hideaway::test
