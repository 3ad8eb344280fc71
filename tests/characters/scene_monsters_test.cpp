// The monsters that watch their furniture: the stairs monster, the flowerpot monster, the
// bunny, the front-door head, the fireplace stalk and the mother's far eye, in the fixture of
// scene_fixture.h. Each case puts the nest on a frame, puts the monster on a frame, runs ticks
// and reads where the monster stands.

#include <gtest/gtest.h>

#include <string>

#include "characters/scene_fixture.h"

namespace hideaway::test {
namespace {

struct Case {
  const char* what;
  const char* nest;     // path below cam2
  const char* monster;  // path below the nest
  int nestFrame;
  int startFrame;  // the monster is sent here and plays
  int ticks;
  int expected;  // the monster's frame then
};

// Labels of the fixture: stairs idle01 2, walkout 62, idle02 130, close 185; flowerpot loop 20,
// close 150; bunny loop 20, close 125.
const Case kCases[] = {
    // Stairs, threshold 140 on the odd frames 3..59.
    {"stairs at 139 keep idling at an odd test frame", "stairs", "monster", 139, 4, 1, 5},
    {"stairs at 140 walk out at the next odd frame", "stairs", "monster", 140, 4, 1, 62},
    {"stairs at 140, an even frame walks nowhere", "stairs", "monster", 140, 6, 0, 6},
    {"stairs at 150 walk out on landing on 59", "stairs", "monster", 150, 58, 1, 62},
    {"stairs at 139 loop back to idle01 on 61", "stairs", "monster", 139, 60, 1, 2},
    {"stairs at 140 stay on 61 to play into the walk-out", "stairs", "monster", 140, 60, 1, 61},
    // Back below 140 while out: "close" at the next odd frame between 63 and 183.
    {"stairs back at 139 close on an odd out frame", "stairs", "monster", 139, 150, 1, 185},
    {"stairs back at 139 close on 183", "stairs", "monster", 139, 182, 1, 185},
    {"stairs at 140 stay out on the odd frames", "stairs", "monster", 140, 150, 1, 151},
    // 184: the out loop while at 140 or more.
    {"stairs at 140 on 184 loop to idle02", "stairs", "monster", 140, 183, 1, 130},
    {"stairs at 150 on 184 loop to idle02", "stairs", "monster", 150, 183, 1, 130},
    {"the close section runs to its end and wraps into the idle loop", "stairs", "monster",
     139, 186, 45, 1},
    // Flowerpot, threshold 90 on the even frames 16..146.
    {"flowerpot at 89 close on the next even frame", "pot", "monster", 89, 31, 1, 150},
    {"flowerpot at 89 set going tests nothing before 16", "pot", "monster", 89, 2, 13, 15},
    {"flowerpot at exactly 90 loop on", "pot", "monster", 90, 31, 1, 32},
    {"flowerpot at 90 loop back from 148", "pot", "monster", 90, 147, 1, 20},
    {"flowerpot at 89 close, wrap to 1 and rest", "pot", "monster", 89, 31, 60, 1},
    // Bunny, threshold 90 on the odd frames 15..121 and 123.
    {"rug at 89 send the bunny to close on an odd frame", "rug", "bunny", 89, 16, 1, 125},
    {"rug at 90 keep the bunny looping", "rug", "bunny", 90, 16, 1, 17},
    {"bunny on 123 with the rug at 89 closes", "rug", "bunny", 89, 122, 1, 125},
    {"bunny on 123 with the rug at 90 loops", "rug", "bunny", 90, 122, 1, 20},
    {"bunny on 123 with the rug at 100 loops", "rug", "bunny", 100, 122, 1, 20},
    // Front-door head, frame 60 with the door nest (its grandparent) on 1 or beyond.
    {"front door at 1 keeps the head in 1..60", "door.door", "head.head", 1, 59, 2, 2},
    {"front door at 2 lets the head play past 60", "door.door", "head.head", 2, 59, 2, 61},
    {"front door open lets the head play past 60", "door.door", "head.head", 100, 59, 2, 61},
    // The mother's far eye.
    {"the eye's first pass ends in the main loop", "", "eye", 1, 399, 1, 401},
    {"the eye comes back from its tired look", "", "eye", 1, 474, 1, 520},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class SceneMonsters : public ::testing::TestWithParam<Case> {};

TEST_P(SceneMonsters, StandsWhereItsNestSendsIt) {
  const Case& c = GetParam();
  SceneFixture f;
  f.ticks(60);  // past the world strip's opening frames
  std::string nest = std::string("cam2.") + c.nest;
  if (*c.nest) f.at(nest).gotoAndStop(c.nestFrame);
  ClipRef monster = f.at(*c.nest ? nest + "." + c.monster : std::string("cam2.") + c.monster);
  ASSERT_TRUE(monster) << c.what;
  monster.gotoAndPlay(c.startFrame);
  f.ticks(c.ticks);
  EXPECT_EQ(monster.frame(), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, SceneMonsters, ::testing::ValuesIn(kCases));

// The same rules from definitions other than the book's: the parameters, not the book's
// numbers, decide.
TEST(SceneMonsters, TheirDefinitionsDecide) {
  struct Row {
    const char* what;
    const char* cls;
    const char* behaviour;
    Case run;
  };
  const Row rows[] = {
      {"stairs out at 100", "panel7monster_296", R"({"kind": "stairsMonster", "outAt": 100})",
       {"", "stairs", "monster", 100, 4, 1, 62}},
      {"stairs just below 100", "panel7monster_296", R"({"kind": "stairsMonster", "outAt": 100})",
       {"", "stairs", "monster", 99, 4, 1, 5}},
      {"a bunny shown from 50 stays out at 60", "panel8monster2_312",
       R"({"kind": "hidingMonster", "shownAt": 50, "tests": [15, 121], "loopEnd": 123})",
       {"", "rug", "bunny", 60, 16, 1, 17}},
      {"a bunny shown from 50 hides at 49", "panel8monster2_312",
       R"({"kind": "hidingMonster", "shownAt": 50, "tests": [15, 121], "loopEnd": 123})",
       {"", "rug", "bunny", 49, 16, 1, 125}},
      {"a bunny without the test at its loop's end loops at 49", "panel8monster2_312",
       R"({"kind": "hidingMonster", "shownAt": 50, "tests": [15, 121], "loopEnd": 123})",
       {"", "rug", "bunny", 49, 122, 1, 20}},
      {"a door head looping to 30 while the door is shut", "panel5monsterheadb_213",
       R"({"kind": "loopUntilOpened", "loopEnd": 30})", {"", "door.door", "head.head", 1, 29, 2, 2}},
      {"a door head looping to 30 plays on once the door opens", "panel5monsterheadb_213",
       R"({"kind": "loopUntilOpened", "loopEnd": 30})", {"", "door.door", "head.head", 2, 29, 2, 31}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SceneFixture f([&](FixtureBook& fb) { fb.behaviour(r.cls, r.behaviour); });
    f.ticks(60);
    const std::string nest = std::string("cam2.") + r.run.nest;
    f.at(nest).gotoAndStop(r.run.nestFrame);
    ClipRef monster = f.at(nest + "." + r.run.monster);
    ASSERT_TRUE(monster);
    monster.gotoAndPlay(r.run.startFrame);
    f.ticks(r.run.ticks);
    EXPECT_EQ(monster.frame(), r.run.expected);
  }
}

// With the stairs below 140 the idle monster never leaves its loop; at 140 it walks out,
// starts its talk clip once, steps on 87 and 105, loops out; back at 139 it walks in stepping
// on 190 and 193 and is idling again.
TEST(StairsMonster, WalksOutTalksStepsAndWalksBackIn) {
  SceneFixture f;
  ClipRef stairs = f.at("cam2.stairs");
  ClipRef monster = f.at("cam2.stairs.monster");
  ClipRef mouth = monster.path("head.mouth");
  f.ticks(120);  // past the mother walker's footsteps
  stairs.gotoAndStop(139);
  f.watch("cam2.stairs.monster");
  int highest = 0;
  for (int i = 0; i < 300; ++i) {
    f.tick();
    highest = std::max(highest, monster.frame());
  }
  EXPECT_LE(highest, 61);
  EXPECT_TRUE(f.steps.empty());
  EXPECT_EQ(mouth.frame(), 1);
  EXPECT_FALSE(mouth.playing());

  stairs.gotoAndStop(140);
  int mouthStarts = 0;
  bool wasPlaying = false;
  for (int i = 0; i < 400; ++i) {
    f.tick();
    if (mouth.playing() && !wasPlaying) ++mouthStarts;
    wasPlaying = mouth.playing();
    ASSERT_LE(monster.frame(), 184) << "an out monster stays in its out loop";
  }
  EXPECT_GE(monster.frame(), 62);
  EXPECT_EQ(mouthStarts, 1);
  EXPECT_EQ(f.steps, (std::vector<int>{87, 105}));

  stairs.gotoAndStop(139);
  f.watch("cam2.stairs.monster");
  f.ticks(160);
  EXPECT_EQ(f.steps, (std::vector<int>{190, 193}));
  EXPECT_LE(monster.frame(), 61);
  EXPECT_TRUE(monster.playing());
}

// The stalk takes its sibling monster's frame when it is created, then runs on its own.
TEST(StalkFollower, TakesTheMonstersFrameOnce) {
  struct Row {
    int monsterFrame;
  };
  for (Row r : {Row{57}, Row{1}, Row{300}}) {
    SceneFixture f;
    ClipRef nest = f.at("cam2.fireplace.monster");
    ASSERT_FALSE(nest.child("stalk"));
    nest.child("monster").gotoAndPlay(r.monsterFrame);
    nest.gotoAndStop(2);  // brings the stalk in
    ClipRef stalk = nest.child("stalk");
    ASSERT_TRUE(stalk);
    EXPECT_EQ(stalk.frame(), r.monsterFrame);
    EXPECT_TRUE(stalk.playing());
    f.tick();
    EXPECT_EQ(stalk.frame(), r.monsterFrame + 1);
    // Sent elsewhere, the monster no longer moves the stalk.
    nest.child("monster").gotoAndStop(10);
    f.tick();
    EXPECT_EQ(stalk.frame(), r.monsterFrame + 2);
  }
}

}  // namespace
}  // namespace hideaway::test
