// The walkers, their shadows, the sock head's bow and the clips that take no touches, in the
// fixture of scene_fixture.h.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/scene_fixture.h"

namespace hideaway::test {
namespace {

constexpr const char* kMother = "cam2.mommy.mommy.mommy";
constexpr const char* kChild = "cam2.monsterball.monster";
constexpr const char* kSockHead = "cam2.monsterball.monster.head";

// A shadow whose grandparent (its walker) stands on a frame shows that frame on the next tick,
// and stands there; before its frame 3 it follows nothing. A walker on frame 3 sends the shadow
// through its set-up frame again, which must leave it following.
TEST(WalkerShadow, ShowsItsWalkersFrameOnTheNextTick) {
  struct Row {
    const char* walker;
    int frame;
  };
  for (Row r : {Row{kMother, 12}, Row{kChild, 12}, Row{kMother, 150}, Row{kChild, 300},
                Row{kMother, 1}, Row{kMother, 3}}) {
    SceneFixture f;
    ClipRef walker = f.at(r.walker);
    ClipRef shadow = walker.path("charshadow.shadow");
    ASSERT_TRUE(shadow);
    f.ticks(2);
    EXPECT_EQ(shadow.frame(), 3) << r.walker;
    EXPECT_FALSE(shadow.playing()) << r.walker;
    walker.gotoAndStop(r.frame);
    EXPECT_EQ(shadow.frame(), 3) << "the shadow moves on the tick, not at once";
    f.tick();
    EXPECT_EQ(shadow.frame(), r.frame) << r.walker;
    EXPECT_FALSE(shadow.playing());
    walker.play();
    f.ticks(5);
    EXPECT_EQ(shadow.frame(), walker.frame() - 1) << "a tick behind a walker that plays";
  }
}

TEST(MotherWalker, StepsOnItsFramesThenIdles) {
  SceneFixture f;
  f.watch(kMother);
  int highest = 0;
  for (int i = 0; i < 450; ++i) {
    f.tick();
    highest = std::max(highest, f.at(kMother).frame());
  }
  EXPECT_EQ(f.steps, (std::vector<int>{25, 53, 76, 89, 103}));
  EXPECT_EQ(highest, 208) << "209 sends it back at once";
  EXPECT_GE(f.at(kMother).frame(), 110) << "the idle loop, \"idle\" to 209";
  EXPECT_TRUE(f.at(kMother).playing());
}

TEST(ChildWalker, EverySectionEndsInTheIdleLoop) {
  struct Row {
    const char* what;
    int start;  // 0: as created
    int ticks;
    int expected;
  };
  const Row rows[] = {
      {"created, it goes to idle", 0, 0, 2},
      {"the idle section ends on 209", 208, 1, 2},
      {"hop01 plays on", 210, 1, 211},
      {"hop01 ends on 297", 296, 1, 2},
      {"hop02 ends on 409", 408, 1, 2},
      {"a walker past its sections plays on to its end", 410, 1, 411},
  };
  for (const Row& r : rows) {
    SceneFixture f;
    ClipRef walker = f.at(kChild);
    if (r.start) walker.gotoAndPlay(r.start);
    f.ticks(r.ticks);
    EXPECT_EQ(walker.frame(), r.expected) << r.what;
    EXPECT_TRUE(walker.playing()) << r.what;
  }
}

// Requests are ticks (from the start at frame 100 of the loop) on which `bow` is set to 1.
TEST(SockHead, OneBowPerRequest) {
  struct Row {
    const char* what;
    std::vector<int> requests;
    int bows;
  };
  const Row rows[] = {
      {"no request, no bow", {}, 0},
      {"one request, one bow at the next 197", {0}, 1},
      {"two requests in one pass, one bow", {0, 50}, 1},
      {"a request during the bow is cleared on 40", {0, 150}, 1},
      {"a request on the loop after the bow, a second bow", {0, 300}, 2},
  };
  for (const Row& r : rows) {
    SceneFixture f;
    ClipRef head = f.at(kSockHead);
    int* bow = head.behaviour()->intField("bow");
    ASSERT_NE(bow, nullptr);
    head.gotoAndPlay(100);
    int bows = 0;
    int lowest = 1000;
    for (int t = 0; t < 800; ++t) {
      if (std::find(r.requests.begin(), r.requests.end(), t) != r.requests.end()) *bow = 1;
      f.tick();
      if (head.frame() == 198) ++bows;
      lowest = std::min(lowest, head.frame());
      ASSERT_LE(head.frame(), 340) << r.what;
    }
    EXPECT_EQ(bows, r.bows) << r.what;
    EXPECT_EQ(*bow, 0) << r.what;
    EXPECT_EQ(lowest, 40) << "the loop starts on \"loop1\": " << r.what;
  }
}

// A bow that was asked for shows the head's frames 198..340 once, then the loop again.
TEST(SockHead, TheBowRunsToItsEndAndBack) {
  SceneFixture f;
  ClipRef head = f.at(kSockHead);
  head.gotoAndPlay(196);
  *head.behaviour()->intField("bow") = 1;
  f.ticks(2);
  EXPECT_EQ(head.frame(), 198);
  f.ticks(141);
  EXPECT_EQ(head.frame(), 339);
  f.tick();
  EXPECT_EQ(head.frame(), 40);
}

TEST(Confetti, RestsUntilPlayedAndBurstsOnce) {
  SceneFixture f;
  ClipRef confetti = f.at("cam2.monsterball.monster.confetti");
  f.ticks(5);
  EXPECT_EQ(confetti.frame(), 1);
  EXPECT_FALSE(confetti.playing());
  confetti.play();
  f.ticks(10);
  EXPECT_EQ(confetti.frame(), 11);
  f.ticks(20);
  EXPECT_EQ(confetti.frame(), 1);
  EXPECT_FALSE(confetti.playing());
}

// The clips that must let touches through switch input off for themselves and their children
// on their frame 1; the stairs monster is left as it is.
TEST(SceneInput, ClipsThatTakeNoTouches) {
  struct Row {
    const char* path;
    bool off;
  };
  SceneFixture f;
  for (Row r : {Row{"cam2.closet.newspaper.monster", true}, Row{"cam2.drawer.monster", true},
                Row{"cam2.pot.monster", true}, Row{kMother, true}, Row{kChild, true},
                Row{"cam2.stairs.monster", false}, Row{"cam2.rug.bunny", false}}) {
    ClipRef c = f.at(r.path);
    ASSERT_TRUE(c) << r.path;
    EXPECT_EQ(c.input(), !r.off) << r.path;
    EXPECT_EQ(c.inputChildren(), !r.off) << r.path;
  }
  // The input-off clips play on.
  f.ticks(3);
  EXPECT_EQ(f.at("cam2.drawer.monster").frame(), 4);
  EXPECT_TRUE(f.at("cam2.closet.newspaper.monster").playing());
}

}  // namespace
}  // namespace hideaway::test
