// The trackers of the real book: where they stand, what their frames hold, the children other
// subsystems reach through them, and the frames they show as the reader turns the pages.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "scenery/tracker.h"
#include "support/real_book.h"

namespace hideaway::test {
namespace {

void layoutAndSettle(BookRun& run) {
  run.untilLayout();
  ASSERT_GE(run.stage.root().frame(), 15);
  run.ticks(60);
}

// The children that other subsystems address through a tracker, by path from the root. (The
// bed monster in the follower `bedmonster` is shown anew each time the bed opens.)
const char* const kAddressed[] = {
    "cam1.cam2.mommy.mommy",           "cam1.cam2.ball.mommy",
    "cam1.cam2.door.door",             "cam1.cam2.door.door.head",
    "cam1.cam2.closet.newspaper",      "cam1.cam2.closet.door",
    "cam1.cam2.fireplace.monster",     "cam1.cam2.fireplace.monster.eye1",
    "#bedscene.bedback",               "#bedscene.bedfront",
    "#bedscene.bedtop",                "#bedscene.bedmonster",
    "#bedscene.bed",
    "#rugandflowerpot_307.rug",        "#rugandflowerpot_307.rug.rug",
    "#rugandflowerpot_307.rugshade",   "#rugandflowerpot_307.rugmask",
    "#rugandflowerpot_307.flowerpot",
};

// "#CLASS" paths as the runner reads them: the one live instance of the class.
ClipRef find(BookRun& run, const std::string& path) {
  if (path[0] != '#') return run.at(path);
  std::string cls = path.substr(1, path.find('.') - 1);
  std::string rest = path.find('.') == std::string::npos ? "" : path.substr(path.find('.') + 1);
  ClipRef found;
  run.stage.forEach([&](Clip& c) {
    if (c.symbol && c.symbol->className == cls) found = run.stage.ref(c.id);
  });
  return rest.empty() ? found : found.path(rest);
}

// The classes of content/ whose behaviour is a tracker.
const std::vector<std::string>& trackerClasses() {
  static const std::vector<std::string> classes = [] {
    std::vector<std::string> out;
    for (const auto& [name, s] : realBook().symbols)
      if (s->behaviour && s->behaviour->kind == "tracker") out.push_back(name);
    return out;
  }();
  return classes;
}

TEST(TrackerBook, TheTenTrackersStandDirectlyInTheStrip) {
  BookRun run;
  layoutAndSettle(run);
  ClipRef strip = run.at("cam1.cam2");
  ASSERT_EQ(trackerClasses().size(), 10u);
  for (const std::string& cls : trackerClasses()) {
    ClipRef t = find(run, "#" + cls);
    ASSERT_TRUE(t) << cls;
    EXPECT_EQ(t.parent(), strip) << cls;
    KindParams p(*realBook().symbol(cls)->behaviour->params, cls);
    EXPECT_EQ(t.frames(), Tracker::frameCount(readTracker(p).kind)) << cls;
  }
  for (const char* name : {"mommy", "ball", "door", "fireplace", "closet"})
    EXPECT_NE(run.at(std::string("cam1.cam2.") + name).as<Tracker>(), nullptr) << name;
  EXPECT_EQ(run.field("cam1.cam2.mommy", "mummy"), 1);
  EXPECT_EQ(run.field("cam1.cam2.ball", "mummy"), 2);
}

// Every named child of a tracker is one placement over all its frames, so that the tracker's
// frame changes never make a new instance of what a reveal, a mother or a mask holds.
TEST(TrackerBook, NamedChildrenSpanEveryFrameOfTheirTracker) {
  for (const std::string& cls : trackerClasses()) {
    const Symbol* s = realBook().symbol(cls);
    ASSERT_NE(s, nullptr) << cls;
    for (const Placement& p : s->placements) {
      if (p.name.empty()) continue;
      EXPECT_EQ(p.from, 1) << cls << "." << p.name;
      EXPECT_EQ(p.to, s->frames) << cls << "." << p.name;
    }
  }
}

TEST(TrackerBook, AddressedChildrenStayTheSameClipsThroughAWholeTour) {
  BookRun run;
  layoutAndSettle(run);
  std::map<std::string, ClipId> before;
  for (const char* path : kAddressed) {
    ClipRef c = find(run, path);
    ASSERT_TRUE(c) << path;
    before[path] = c.id();
  }
  for (int stop = 2; stop <= 10; ++stop) {
    run.press("forward.butt");
    run.ticks(120);
  }
  run.press("rewindbutt.buttRewind");
  run.ticks(300);
  for (const char* path : kAddressed) {
    ClipRef c = find(run, path);
    EXPECT_TRUE(c) << path;
    EXPECT_EQ(c.id(), before[path]) << path << " was made anew";
  }
}

TEST(TrackerBook, FrameOneStepsOfTheBedAndTheRug) {
  BookRun run;
  layoutAndSettle(run);
  for (const char* still : {"bedfront", "bedtop", "bedback"}) {
    ClipRef c = find(run, std::string("#bedscene.") + still);
    EXPECT_FALSE(c.input()) << still;
    EXPECT_FALSE(c.inputChildren()) << still;
  }
  // The followers rest on frame 1 until a reveal drive sends them on.
  for (const char* follower : {"#bedscene.bedback", "#bedscene.bedfront", "#bedscene.bedtop",
                               "#bedscene.bedmonster", "#rugandflowerpot_307.rugshade"}) {
    EXPECT_EQ(find(run, follower).frame(), 1) << follower;
    EXPECT_FALSE(find(run, follower).playing()) << follower;
  }
  EXPECT_TRUE(find(run, "#bedscene.bedmonster").input());
  EXPECT_TRUE(find(run, "#bedscene.bedmonster").inputChildren());
  const Clip* rug = find(run, "#rugandflowerpot_307.rug.rug").get();
  ASSERT_NE(rug, nullptr);
  EXPECT_EQ(rug->mask, find(run, "#rugandflowerpot_307.rugmask").id());
  for (const char* still : {"#floor1piece", "#floor2window", "#adjoiningpiece", "#loopingpiece"})
    EXPECT_FALSE(find(run, still).input()) << still;
  EXPECT_TRUE(find(run, "#floor1alcove").input());
}

// The door tracker's frame as the strip pans: the forward band while turning toward stop 10,
// the back band after a rewind, always the frame of the strip's present x.
TEST(TrackerBook, FramesFollowThePanInTheBandOfTheLastTurn) {
  BookRun run;
  layoutAndSettle(run);
  ClipRef door = run.at("cam1.cam2.door");
  ClipRef strip = run.at("cam1.cam2");
  auto expected = [&](bool back) {
    double p = strip.x() / 15 + 4260.0 / 15 + 60;
    int t = static_cast<int>(p);
    return back ? std::clamp(t, 2, 120) : std::clamp(240 - t, 121, 240);
  };
  // Before any turn: the back band; the door far to the right is pinned to 120.
  EXPECT_EQ(door.frame(), 120);
  bool sawMiddle = false;
  for (int stop = 2; stop <= 10; ++stop) {
    run.press("forward.butt");
    for (int i = 0; i < 200; ++i) {
      run.ticks(1);
      ASSERT_EQ(door.frame(), expected(false)) << "stop " << stop << " tick " << i;
      sawMiddle |= door.frame() > 121 && door.frame() < 240;
    }
  }
  EXPECT_TRUE(sawMiddle);
  run.press("rewindbutt.buttRewind");
  EXPECT_GT(run.field("", "newx"), run.field("", "oldx"));
  for (int i = 0; i < 400; ++i) {
    run.ticks(1);
    ASSERT_EQ(door.frame(), expected(true)) << "tick " << i << " after the rewind";
  }
}

}  // namespace
}  // namespace hideaway::test
