// The nests' frame schedules in the real book, driven by a finger on each handle: the voice
// that follows the frame, the open and close sounds, the monster's talk, the hush on the way
// shut, the reset at frame 1, the front door's ambient bed and the acts at frame 100.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "book/open_book.h"
#include "reveal/reveal_drive.h"
#include "reveal/schedule.h"
#include "reveal/scheduled_nest.h"
#include "support/real_book.h"

namespace hideaway::test {
namespace {

// The real book at the stop of one nest, and one finger on its handle.
struct Reader {
  Reader(const char* nestClass, int stop) : stage(realBook(), bookRegistry().factory()) {
    stage.start();
    for (int i = 0; i < 200 && stage.root().frame() < 15; ++i) stage.tick();
    for (int s = 1; s < stop; ++s) {
      pressClip(stage, stage.root().path("forward.butt"));
      ticks(400);
    }
    stage.forEach([&](Clip& c) {
      if (c.symbol && c.symbol->className == nestClass) nest = stage.ref(c.id);
    });
    EXPECT_TRUE(nest) << nestClass;
    // The schedule the nest runs, as its content wrote it.
    const ScheduledNest* scheduled = nest.as<ScheduledNest>();
    EXPECT_NE(scheduled, nullptr) << nestClass;
    if (scheduled) schedule = &scheduled->schedule();
  }

  void ticks(int n) {
    for (int i = 0; i < n; ++i) stage.tick();
  }
  // One tick; the nest's frame after it.
  int step() {
    stage.tick();
    return nest.frame();
  }
  ClipRef at(const std::string& path) { return nest.path(path); }
  ClipRef bank(const std::string& name) { return stage.root().path("soundbank." + name); }
  ClipRef open() { return bank(schedule->open); }
  ClipRef close() { return bank(schedule->close); }
  ClipRef voice() {
    const ClipAt& v = schedule->voice;
    return v.from == ClipAt::From::Bank ? bank(v.path) : nest.path(v.path);
  }
  double voiceVolume() { return voice().soundTransform().volume; }
  int dragging() { return nest.child("brain").as<RevealDrive>()->dragging; }

  void touch() { stage.touchBegin(kFinger, nest.path("dragger.dragger").toStage({0, 0})); }
  // The finger where the handle asks for `frame`.
  void pointAt(int frame) {
    const DriveMember& m = nest.child("brain").as<RevealDrive>()->member();
    double along = (frame + 0.5) * (m.negated ? -1 : 1);
    Point p = m.axis == Axis::X ? Point{along, 1} : Point{1, along};
    stage.touchMove(kFinger, nest.child("dragger").toStage(p));
  }
  // Touch, point at `frame` and tick until the nest stands there.
  void hold(int frame) {
    if (dragging() == 0) touch();
    pointAt(frame);
    for (int i = 0; i < 200 && nest.frame() != frame; ++i) stage.tick();
    EXPECT_EQ(nest.frame(), frame) << "held";
  }
  void letGo() { stage.touchEnd(kFinger); }
  // Ticks until the nest rests on frame 1.
  void shut() {
    for (int i = 0; i < 200 && nest.frame() != 1; ++i) stage.tick();
    EXPECT_EQ(nest.frame(), 1);
  }

  static constexpr int kFinger = 1;
  Stage stage;
  ClipRef nest;
  const Schedule* schedule = nullptr;
};

bool sounding(ClipRef c) { return c.playing() || c.frame() != 1; }
bool atRest(ClipRef c) { return c.frame() == 1 && !c.playing(); }

struct NestAt {
  const char* cls;
  int stop;
};
constexpr NestAt kBed{"panel3arrow_116", 2}, kStairs{"stairsnest_289", 3},
    kDrawer1{"drawer01_132", 4}, kDrawer2{"drawer02_167", 4}, kDrawer3{"drawer03_153", 4},
    kDoor{"frontdoornest_211", 5}, kCloset{"closetdoornest_242", 6}, kChair{"chairnest_267", 6},
    kRug{"rug3duhnest_308", 8}, kFlowerpot{"flowerpotnest_325", 8},
    kFireplace{"panel9monster_356", 9}, kBall{"monsterballnest_428", 10};

// ---------------------------------------------------------------------------------------------
// Volume: the voice target follows the frame held, and a frame without Volume keeps the last.

TEST(Schedules, TheVoiceFollowsTheFrameTheNestIsHeldAt) {
  struct Case {
    NestAt nest;
    int frame;
    double volume;
    int via = 0;  // held here first: the flowerpot's and the rug's monsters talk after their act
  };
  const Case cases[] = {
      {kBed, 150, 150.0 / 300},   {kBed, 350, 1},           {kBed, 395, 1},  // 394-395 keep 1
      {kChair, 10, 7.0 / 20},     {kChair, 23, 1},          {kChair, 35, 1},
      {kCloset, 30, 0.6},         {kCloset, 55, 1},
      {kDrawer1, 10, 7.0 / 20},   {kDrawer2, 22, 0.95},     {kDrawer3, 24, 1},
      {kFlowerpot, 60, 1, 100},
      {kDoor, 40, 0.8},           {kDoor, 60, 1},
      {kBall, 30, 0.6},           {kBall, 60, 1},
      {kFireplace, 150, 0.5},     {kFireplace, 320, 1},
      {kRug, 45, 0.9, 100},
      {kStairs, 50, 0.5},         {kStairs, 110, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.nest.cls) + " at " + std::to_string(c.frame));
    Reader r(c.nest.cls, c.nest.stop);
    if (c.via) r.hold(c.via);
    r.hold(c.frame);
    ASSERT_TRUE(r.voice()) << "the voice target is there while the nest is open";
    EXPECT_NEAR(r.voiceVolume(), c.volume, 1e-9);
    EXPECT_EQ(r.voice().soundTransform().pan, 0);
  }
}

// The three drawers run one shared schedule, each with its own open sound, heard from the bank
// child of that name while held in the open band.
TEST(Schedules, TheDrawersShareOneScheduleEachWithItsOwnOpenSound) {
  struct Case {
    NestAt nest;
    const char* open;
  };
  std::optional<Schedule> first;  // the first drawer's, kept past its reader
  for (const Case& c : {Case{kDrawer1, "chest"}, Case{kDrawer2, "chest2"}, Case{kDrawer3, "chest3"}}) {
    SCOPED_TRACE(c.nest.cls);
    Reader r(c.nest.cls, c.nest.stop);
    ASSERT_NE(r.schedule, nullptr);
    EXPECT_EQ(r.schedule->open, c.open);
    EXPECT_EQ(r.schedule->close, "chestclose");
    r.hold(3);
    EXPECT_TRUE(sounding(r.bank(c.open)));
    if (!first) first = *r.schedule;
    // The rest of the schedule is the first drawer's, row for row.
    ASSERT_EQ(r.schedule->rows.size(), first->rows.size());
    for (std::size_t i = 0; i < first->rows.size(); ++i) {
      EXPECT_EQ(r.schedule->rows[i].from, first->rows[i].from);
      EXPECT_EQ(r.schedule->rows[i].to, first->rows[i].to);
      EXPECT_EQ(r.schedule->rows[i].actions.size(), first->rows[i].actions.size());
    }
    EXPECT_EQ(r.schedule->voice, first->voice);
  }
}

// ---------------------------------------------------------------------------------------------
// Open start: while held, on the nest's open band; the close sound goes back to frame 1.

TEST(Schedules, TheOpenSoundStartsWhileHeldInItsBand) {
  struct Case {
    NestAt nest;
    int quiet;   // held here (from rest, one frame a step), no open sound yet; 0: none
    int sounds;  // held here, the open sound runs
  };
  const Case cases[] = {
      {kBed, 0, 3},     {kChair, 0, 3},    {kCloset, 0, 3},    {kDrawer1, 0, 3},
      {kDrawer2, 0, 3}, {kDrawer3, 0, 3},  {kDoor, 0, 3},      {kBall, 0, 3},
      {kFireplace, 0, 3}, {kRug, 0, 3},    {kStairs, 0, 3},
      {kFlowerpot, 41, 42},  // the flowerpot only from frame 42
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nest.cls);
    Reader r(c.nest.cls, c.nest.stop);
    if (c.quiet) {
      r.hold(c.quiet);
      EXPECT_TRUE(atRest(r.open())) << "no open sound below the band";
    }
    r.close().play();  // a close sound left running by a nest that shares it
    r.hold(c.sounds);
    EXPECT_TRUE(sounding(r.open()));
    EXPECT_TRUE(atRest(r.close())) << "starting the open sound sends the close sound back";
  }
}

// ---------------------------------------------------------------------------------------------
// Close start: once let go, on the first frame of the close band that the ease lands on with
// `dragging` 0 (the release's first step runs while it still reads 1).

TEST(Schedules, TheCloseSoundStartsOnTheFirstFrameOfItsBandOnTheWayShut) {
  struct Case {
    NestAt nest;
    int from;    // let go here
    int starts;  // the close sound starts on landing here; 0: never
  };
  const Case cases[] = {
      {kBed, 400, 348},       {kBed, 150, 0},        // 400, 373 (still held), 348
      {kChair, 39, 26},       {kChair, 20, 0},
      {kCloset, 100, 86},     {kCloset, 50, 0},      // 100, 93 (held), 86
      {kDrawer1, 40, 5},      {kDrawer3, 6, 4},      // from 6 the first step lands on 5, held
      {kFlowerpot, 100, 14},  {kFlowerpot, 12, 0},   // 11 the first step, held; then below
      {kDoor, 100, 5},
      {kBall, 100, 86},       {kBall, 45, 0},
      {kFireplace, 400, 348}, {kFireplace, 150, 14},
      {kRug, 100, 86},        {kRug, 60, 0},
      {kStairs, 150, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.nest.cls) + " let go at " + std::to_string(c.from));
    Reader r(c.nest.cls, c.nest.stop);
    r.hold(c.from);
    r.letGo();
    int startedOn = sounding(r.close()) ? r.nest.frame() : 0;
    bool openOnStart = false;
    while (!startedOn && r.nest.frame() > 1) {
      int f = r.step();
      if (sounding(r.close())) {
        startedOn = f;
        openOnStart = sounding(r.open());
      }
    }
    EXPECT_EQ(startedOn, c.starts);
    if (c.starts) {
      EXPECT_FALSE(openOnStart) << "the open sound went back to frame 1";
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Talk start: while held from the first talk frame on; never below it.

TEST(Schedules, TheMonsterTalksOnceHeldOpenFarEnough) {
  struct Case {
    NestAt nest;
    const char* mouth;
    int below, from;
  };
  const Case cases[] = {
      {kChair, "monster.head.mouth", 27, 28},
      {kDoor, "head.head.mouth.mouth", 48, 49},
      {kBall, "monster.head.mouth", 69, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nest.cls);
    Reader r(c.nest.cls, c.nest.stop);
    r.hold(c.below);
    ASSERT_TRUE(r.at(c.mouth));
    EXPECT_TRUE(atRest(r.at(c.mouth)));
    r.hold(c.from);
    EXPECT_GE(r.at(c.mouth).frame(), 2) << "the mouth drew a line";
    EXPECT_TRUE(r.at(c.mouth).playing());
  }
}

// ---------------------------------------------------------------------------------------------
// Hush: easing shut through its hush frames the nest silences its monster on each of them;
// the chair, the front door and the ball leave theirs alone until Reset.

TEST(Schedules, EasingShutHushesTheMonsterOrLeavesItUntilReset) {
  struct Case {
    NestAt nest;
    int open;               // held here until the monster talks, then let go
    const char* mouth;      // below the nest ("^." for the nest's parent)
    const char* voice;      // a bank voice that is halted with it, or null
    bool hushed;            // silenced on the hush frames; else talking until frame 1
    bool toFrameOne;        // the mouth is sent to frame 1 (else halted where it stands)
  };
  const Case cases[] = {
      {kBed, 150, "^.bedmonster.monster.face.mouth", "bedmonster", true, false},
      {kCloset, 60, "monster.head.mouth", nullptr, true, true},
      {kDrawer2, 30, "monster.mouth", nullptr, true, false},
      // The flowerpot's monster and the bunny talk after their act at 100 and hide on their
      // own below 90; by the hush frames their heads, and mouths, are gone.
      {kFlowerpot, 100, "monster.head.mouth", nullptr, true, false},
      {kFireplace, 150, "monster.mouth", nullptr, true, true},
      {kRug, 100, "bunny.body.mouth", nullptr, true, false},
      {kStairs, 60, "monster.head.mouth", "stairmonster", true, false},
      {kChair, 39, "monster.head.mouth", nullptr, false, false},
      {kDoor, 60, "head.head.mouth.mouth", nullptr, false, false},
      {kBall, 80, "monster.head.mouth", "monstertalk", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nest.cls);
    Reader r(c.nest.cls, c.nest.stop);
    r.hold(c.open);
    ClipRef mouth = r.at(c.mouth);
    ASSERT_TRUE(mouth);
    // The stairs monster's own walk starts its mouth; here the reader's finger stands in.
    if (std::string(c.nest.cls) == kStairs.cls) mouth.gotoAndStop(2);
    r.ticks(30);
    ASSERT_TRUE(mouth.playing()) << "the monster talks while the nest is open";
    if (c.voice) {
      ASSERT_TRUE(r.bank(c.voice).playing());
    }
    r.letGo();
    int lowest = 0;  // the lowest frame reached with the mouth still talking
    while (r.nest.frame() > 1) {
      int f = r.step();
      if (f > 1 && mouth.playing()) lowest = f;
      if (f > 1 && f <= 5 && c.hushed) {
        EXPECT_FALSE(mouth.playing()) << "hushed on frame " << f;
        if (c.toFrameOne) {
          EXPECT_EQ(mouth.frame(), 1) << "on frame " << f;
        }
        if (c.voice) {
          EXPECT_FALSE(r.bank(c.voice).playing()) << "on frame " << f;
        }
      }
    }
    if (!c.hushed) {
      EXPECT_EQ(lowest, 2) << "still talking on frame 2, before Reset";
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Reset: back on frame 1 every nest has its sounds, mouths and voices at rest.

TEST(Schedules, ResetPutsTheSoundsMouthsAndVoicesToRestAtFrameOne) {
  struct Case {
    NestAt nest;
    int open;
    std::vector<std::string> resting;  // clips below the nest, or "bank:NAME"
  };
  const Case cases[] = {
      {kBed, 20, {"bank:bedmonster"}},  // let go below its close band: the open sound runs on
      {kChair, 39, {"monster.head.mouth"}},
      {kCloset, 20, {}},
      {kDrawer1, 40, {}},
      {kFlowerpot, 45, {}},
      {kDoor, 60, {"head.head.mouth.mouth", "head.head.mouthclone.mouth"}},
      {kBall, 80, {"monster.head.mouth", "bank:monstertalk"}},
      {kFireplace, 20, {}},
      {kRug, 20, {}},
      {kStairs, 60, {"bank:stairmonster"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nest.cls);
    Reader r(c.nest.cls, c.nest.stop);
    r.hold(c.open);
    r.ticks(10);
    r.letGo();
    while (r.nest.frame() > 2) r.step();
    ASSERT_EQ(r.nest.frame(), 2);
    r.open().play();  // whatever runs when the nest lands on frame 1
    r.close().play();
    r.step();
    ASSERT_EQ(r.nest.frame(), 1);
    EXPECT_TRUE(atRest(r.open()));
    EXPECT_TRUE(atRest(r.close()));
    for (const std::string& p : c.resting) {
      ClipRef clip = p.rfind("bank:", 0) == 0 ? r.bank(p.substr(5)) : r.at(p);
      EXPECT_FALSE(clip.playing()) << p;
      if (p.rfind("bank:", 0) != 0) {
        EXPECT_EQ(clip.frame(), 1) << p;
      }
    }
    EXPECT_FALSE(r.nest.playing());
  }
}

// ---------------------------------------------------------------------------------------------
// The front door writes the ambient bed's volume: f/100 from frame 11, 0.1 on 5 to 10.

TEST(Schedules, TheFrontDoorSetsTheForestBedsVolume) {
  struct Case {
    int held;
    bool letGo;
    double songVolume;
  };
  const Case cases[] = {{60, false, 0.6}, {100, false, 1.0}, {11, false, 0.11},
                        {60, true, 0.1},  {100, true, 0.1},  {8, false, 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.held) + (c.letGo ? " and let go" : " held"));
    Reader r(kDoor.cls, kDoor.stop);
    ClipRef forest = r.bank("forest");
    auto songVolume = [&] { return forest.behaviour()->field("SETsongvolume")->value(); };
    EXPECT_DOUBLE_EQ(songVolume(), 0.1);
    r.hold(c.held);
    if (c.letGo) {
      r.letGo();
      r.shut();
    }
    EXPECT_NEAR(songVolume(), c.songVolume, 1e-9);
    r.ticks(2);
    EXPECT_NEAR(forest.soundTransform().volume, c.songVolume, 1e-9) << "the bed plays at it";
  }
}

// ---------------------------------------------------------------------------------------------
// Acts: the flowerpot's monster and the rug's bunny start on exactly frame 100; the front
// door's body takes the head's frame on frame 2.

TEST(Schedules, TheFlowerpotAndTheRugStartTheirMonstersActOnFrameOneHundredOnly) {
  const struct {
    NestAt nest;
    const char* actor;
  } cases[] = {{kFlowerpot, "monster"}, {kRug, "bunny"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nest.cls);
    Reader r(c.nest.cls, c.nest.stop);
    r.hold(99);
    r.ticks(5);
    EXPECT_TRUE(atRest(r.at(c.actor))) << "held at 99";
    r.hold(100);
    EXPECT_TRUE(r.at(c.actor).playing()) << "at 100";
    EXPECT_GE(r.at(c.actor).frame(), 2);
  }
}

TEST(Schedules, TheFrontDoorsBodyTakesTheHeadsFrameOnFrameTwo) {
  Reader r(kDoor.cls, kDoor.stop);
  r.touch();
  r.pointAt(2);
  r.stage.tick();
  ASSERT_EQ(r.nest.frame(), 2);
  EXPECT_EQ(r.at("body").frame(), r.at("head").frame());
  EXPECT_TRUE(r.at("body").playing());
}

// ---------------------------------------------------------------------------------------------
// The edge cases of single pulls.

TEST(Schedules, TheChairDrawnOutToThirtyNineAndLetGo) {
  Reader r(kChair.cls, kChair.stop);
  ClipRef mouth = r.at("monster.head.mouth");
  r.touch();
  int openStarted = 0, loud = 0, talked = 0;
  for (int k = 2; k <= 39; ++k) {  // one frame further each tick
    r.pointAt(k);
    int f = r.step();
    ASSERT_EQ(f, k);
    if (!openStarted && sounding(r.open())) openStarted = f;
    if (!loud && r.voiceVolume() == 1) loud = f;
    if (!talked && mouth.frame() != 1) talked = f;
  }
  EXPECT_EQ(openStarted, 2);
  EXPECT_EQ(loud, 23);
  EXPECT_EQ(talked, 28);
  EXPECT_EQ(r.voiceVolume(), 1) << "frames 26 to 39 keep the volume of 25";

  r.letGo();
  std::vector<int> landed{r.nest.frame()};
  while (!sounding(r.close()) && r.nest.frame() > 1) landed.push_back(r.step());
  EXPECT_EQ(landed, (std::vector<int>{36, 33, 30, 28, 26}));
  EXPECT_TRUE(atRest(r.open())) << "the close sound sends the open sound back";
  r.shut();
  EXPECT_TRUE(atRest(r.open()));
  EXPECT_TRUE(atRest(r.close()));
  EXPECT_TRUE(atRest(mouth));
}

TEST(Schedules, TheChairLetGoAtTwentyPlaysNoCloseSound) {
  Reader r(kChair.cls, kChair.stop);
  r.hold(20);
  ASSERT_TRUE(sounding(r.open()));
  r.letGo();
  while (r.nest.frame() > 2) {
    r.step();
    EXPECT_TRUE(atRest(r.close())) << "on frame " << r.nest.frame();
    EXPECT_TRUE(r.open().playing()) << "the open sound runs on, frame " << r.nest.frame();
  }
  r.step();
  EXPECT_TRUE(atRest(r.open())) << "until Reset";
}

TEST(Schedules, ADrawerLetGoHighStartsChestcloseOnFiveAndResetsItFourStepsLater) {
  Reader r(kDrawer1.cls, kDrawer1.stop);
  r.hold(40);
  r.letGo();
  while (r.nest.frame() > 5) {
    EXPECT_TRUE(atRest(r.bank("chestclose")));
    r.step();
  }
  ASSERT_EQ(r.nest.frame(), 5);
  EXPECT_TRUE(sounding(r.bank("chestclose")));
  for (int f : {4, 3, 2}) {
    EXPECT_EQ(r.step(), f);
    EXPECT_TRUE(sounding(r.bank("chestclose"))) << f;
  }
  EXPECT_EQ(r.step(), 1);
  EXPECT_TRUE(atRest(r.bank("chestclose")));
}

TEST(Schedules, PullingDrawerOneWhileDrawerTwoEasesShutTakesOverChestclose) {
  Reader r(kDrawer2.cls, kDrawer2.stop);
  ClipRef drawer1 = r.nest.parent().child("drawer01");
  r.hold(40);
  r.letGo();
  while (r.nest.frame() > 5) r.step();
  ASSERT_TRUE(sounding(r.bank("chestclose")));
  // A second finger on drawer 1, pulled to frame 3 while drawer 2 is on frame 5.
  constexpr int kSecond = 2;
  r.stage.touchBegin(kSecond, drawer1.path("dragger.dragger").toStage({0, 0}));
  r.stage.touchMove(kSecond, drawer1.child("dragger").toStage({1, 3.5}));
  r.stage.tick();
  ASSERT_EQ(drawer1.frame(), 2);
  EXPECT_EQ(r.nest.frame(), 4);
  EXPECT_TRUE(sounding(r.bank("chest")));
  EXPECT_TRUE(atRest(r.bank("chestclose"))) << "drawer 1 sent it back";
}

TEST(Schedules, TheBedsFirstStepToEightyStartsNoOpenSound) {
  Reader r(kBed.cls, kBed.stop);
  r.touch();
  r.pointAt(400);
  EXPECT_EQ(r.step(), 80);
  EXPECT_TRUE(atRest(r.open())) << "frames 2 to 5 were jumped";
  EXPECT_NEAR(r.voiceVolume(), 80.0 / 300, 1e-12);
}

}  // namespace
}  // namespace hideaway::test
