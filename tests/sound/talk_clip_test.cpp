// The talk clips of content/talk.json under the owner chain they reach (talk_support.h), with
// the random source fixed: the draw, the same-tick landing with the mirrors, voice triggers,
// what each line's end frame does, the idle loops and the monster ball mouth's show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sound/bank_clips.h"
#include "sound/sound_support.h"
#include "sound/talk_support.h"

namespace hideaway::test {
namespace {

// The draw and the jump both happen inside gotoAndStop(2): no tick runs before the checks, and the
// clip plays although it was told to stop.
TEST(TalkClip, DrawsTheCeilingOfUTimesNAndGoesToThatLine) {
  struct Case {
    const char* cls;
    double u;
    int dice;
  };
  for (const Case& c : {Case{"newspapermonstermouth_276", 0.74, 3},
                        Case{"newspapermonstermouth_276", 0.75, 3},
                        Case{"newspapermonstermouth_276", 0.7501, 4},
                        Case{"newspapermonstermouth_276", 1, 4},
                        Case{"monstersmouth_460", 1, 5}}) {
    SCOPED_TRACE(std::string(c.cls) + " u " + std::to_string(c.u));
    TalkStage t(c.cls);
    t.fix(c.u);
    t.mouth().gotoAndStop(2);
    EXPECT_EQ(t.dice(), c.dice);
    EXPECT_EQ(t.mouth().frame(), t.mouth().labelFrame(lineLabel(c.dice)));
    EXPECT_TRUE(t.mouth().playing());
  }
}

// How the owner sets a talk clip going.
enum class Go {
  StopOnTwo,   // go to frame 2 and stop (the reveals)
  PlayFromOne, // play from frame 1 (the cat head, the stairs monster)
  Created,     // self-starting: plays into its dice frame once created
  CallTalk,    // go to "talk" and play (the fish)
};

// Each clip is set going in its owner's way with u at 1, so the line drawn is the last one and
// `lines` serves as the expected draw too. The landing is checked before any further tick, for the
// clip and for every mirror mouth of the fixture, whether it should follow or not.
TEST(TalkClip, SetGoingLandsOnTheDrawnLineInTheSameTickWithItsMirrors) {
  struct Case {
    const char* cls;
    Go go;
    int lines;
    std::vector<std::string> mirrors;  // the fixture's mirror mouths that follow it
    // Whether the mirrors are moved before the clip itself jumps. It decides which frame of the
    // clip a mirror sees as it lands: the dice frame if before, the line's first frame if after.
    bool mirrorsFirst;
  };
  const std::string head2 = "nest.walker.head2.mouth", clone = "nest.walker.mouthclone.mouth";
  const std::vector<std::string> parentKabuki{"nest.walker.head.kabuki1.mouth",
                                              "nest.walker.head.kabuki2.mouth"};
  const std::vector<std::string> grandKabuki{"nest.walker.kabuki1.mouth",
                                             "nest.walker.kabuki2.mouth"};
  // stairmonstermouth_300 stands here twice, since it must land alike from both ways of being set
  // going.
  const std::vector<Case> cases{
      {"bedmonstermouth_109", Go::Created, 4, {}, false},
      {"bunnymouth_317", Go::Created, 4, {}, false},
      {"catmouth_201", Go::PlayFromOne, 3, {head2}, false},
      {"chest1monster1mouthsoundbank_152", Go::Created, 4, parentKabuki, false},
      {"chest1monster2mouthsoundbank_180", Go::Created, 4, parentKabuki, false},
      {"chest1monster3mouthsoundbank_166", Go::Created, 4, parentKabuki, false},
      {"closetmonstermouth_264", Go::Created, 4, {head2}, false},
      {"dogmonstermouth_368", Go::Created, 4, {}, false},
      {"doormonstermouth_219", Go::StopOnTwo, 4, {clone}, true},
      {"fishmouthcover_386", Go::CallTalk, 4, {}, false},
      {"monstersmouth_460", Go::StopOnTwo, 5, {}, false},
      {"newspapermonstermouth_276", Go::StopOnTwo, 4, {}, false},
      {"plantmonstermouthsoundbank_349", Go::Created, 4, grandKabuki, false},
      {"stairmonstermouth_300", Go::StopOnTwo, 4, {}, false},
      {"stairmonstermouth_300", Go::PlayFromOne, 4, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    // The draw is fixed at construction because a self-starting clip whose dice frame is 1 has
    // drawn before the test can call anything on the stage.
    TalkStage t(c.cls, 1);  // the last line
    ClipRef mouth = t.mouth();
    // The frame on which the clip draws, not the number drawn, which is t.dice().
    const int dice = t.row.diceFrame;
    switch (c.go) {
      case Go::StopOnTwo:
        ASSERT_EQ(mouth.frame(), 1);
        t.ticks(3);
        ASSERT_EQ(mouth.frame(), 1) << "a resting clip waits on frame 1";
        mouth.gotoAndStop(2);
        break;
      case Go::PlayFromOne:
        t.ticks(3);
        ASSERT_EQ(mouth.frame(), 1);
        mouth.play();
        // Playing from frame 1, a clip stands on frame n after n - 1 ticks, so this stops one
        // short of the draw. With a dice frame of 25 that is 23 ticks to frame 24; with a dice
        // frame of 2 it is no tick at all.
        t.ticks(dice - 2);
        ASSERT_EQ(mouth.frame(), dice - 1);
        t.ticks(1);
        break;
      case Go::Created:
        // A dice frame of 1 has run by now, so there is no earlier frame to check and no tick to
        // wait for.
        if (dice > 1) {
          t.ticks(dice - 2);
          ASSERT_EQ(mouth.frame(), dice - 1);
          t.ticks(1);
        }
        break;
      case Go::CallTalk:
        t.ticks(3);
        mouth.gotoAndPlay("talk");
        break;
    }
    const std::string label = lineLabel(c.lines);
    const int line = mouth.labelFrame(label);
    EXPECT_EQ(t.dice(), c.lines);
    EXPECT_EQ(mouth.frame(), line);
    EXPECT_TRUE(mouth.playing());
    for (const std::string& path : mirrorPaths()) {
      ClipRef m = t.at(path);
      bool follows = std::find(c.mirrors.begin(), c.mirrors.end(), path) != c.mirrors.end();
      if (!m) continue;  // a clip without mirrors: the holders are empty
      // A mirror that is not in the clip's list must still rest on frame 1, so a clip that drives
      // another's mirrors fails here.
      EXPECT_EQ(m.frame(), follows ? m.labelFrame(label) : 1) << path;
      EXPECT_EQ(m.playing(), follows) << path;
    }
    // One landing for each mirror: a mirror moved twice, or not at all, changes the count.
    ASSERT_EQ(t.mirrorLandings.size(), c.mirrors.size());
    for (auto& [path, sawTalkAt] : t.mirrorLandings)
      EXPECT_EQ(sawTalkAt, c.mirrorsFirst ? dice : line)
          << path << (c.mirrorsFirst ? " moves before" : " moves after") << " the clip's jump";

    // And plays on from there, its mirrors in step.
    t.ticks(1);
    EXPECT_EQ(mouth.frame(), line + 1);
    for (const std::string& path : c.mirrors) EXPECT_EQ(t.at(path).frame(), line + 1) << path;
  }
}

TEST(TalkClip, VoiceTriggersStartTheSameNumberedLineOfTheBankVoice) {
  struct Case {
    const char* cls;
    int line;
    // The mouth's frame on which the voice starts. For a clip that draws, it is the line's first
    // frame, reached in the same tick as the draw.
    int trigger;
    const char* voice;
  };
  for (const Case& c : {Case{"bedmonstermouth_109", 4, 1694, "bedmonster"},
                        Case{"monstersmouth_460", 1, 3, "monstertalk"},
                        Case{"monstersmouth_460", 5, 2771, "monstertalk"},
                        Case{"stairmonstermouth_300", 2, 335, "stairmonster"},
                        Case{"mommonstersmouth_410", 3, 752, "mommy"}}) {
    SCOPED_TRACE(c.cls + std::string(" line ") + std::to_string(c.line));
    TalkStage t(c.cls, (c.line - 0.5) / talkDef(c.cls).lines);
    ClipRef mouth = t.mouth(), voice = t.voice(c.voice);
    const std::string label = lineLabel(c.line);
    switch (t.row.start) {
      case TalkStart::Resting: mouth.gotoAndStop(2); break;
      case TalkStart::SelfStarting:  // the frame before its dice frame
        ASSERT_TRUE(t.until(t.row.diceFrame - 1));
        EXPECT_EQ(voice.frame(), 1) << "the voice waits for its trigger";
        t.ticks(1);
        break;
      case TalkStart::IdleLoop:  // the mother's tap: her line starts before its voice
        mouth.gotoAndPlay(label);
        // Stopping one frame short shows that it is the trigger frame, and not the jump to the
        // label, that starts the voice.
        ASSERT_TRUE(t.until(c.trigger - 1));
        EXPECT_EQ(voice.frame(), 1) << "the voice waits for its trigger";
        t.ticks(1);
        break;
    }
    ASSERT_EQ(mouth.frame(), c.trigger);
    EXPECT_EQ(voice.frame(), voice.labelFrame(label));
    EXPECT_TRUE(voice.playing());
  }
}

TEST(TalkClip, StairsLineTwoStartsItsVoiceOn335AndStopsOn577) {
  TalkStage t("stairmonstermouth_300");
  t.fix(0.5);
  ClipRef mouth = t.mouth(), voice = t.voice("stairmonster");
  t.ticks(2);
  mouth.play();  // the stairs monster plays it from frame 1
  t.ticks(1);
  EXPECT_EQ(t.dice(), 2);
  EXPECT_EQ(mouth.frame(), 335);
  EXPECT_EQ(voice.frame(), voice.labelFrame("talk02"));
  EXPECT_TRUE(voice.playing());
  ASSERT_TRUE(t.until(576));
  EXPECT_TRUE(mouth.playing());
  t.ticks(1);
  EXPECT_EQ(mouth.frame(), 577);
  EXPECT_FALSE(mouth.playing());
  // Long enough to show that the mouth stays on its end frame and that the voice has run out its
  // own line.
  t.ticks(50);
  EXPECT_EQ(mouth.frame(), 577);
  EXPECT_EQ(voice.frame(), 1) << "the voice line is over and rests";
}

TEST(TalkClip, CatMouthGoesBackToFrameOneAt289AndDrawsAgainWhenPlayed) {
  TalkStage t("catmouth_201");
  ClipRef mouth = t.mouth(), mirror = t.at("nest.walker.head2.mouth");
  t.fix(0.5);
  mouth.play();
  t.ticks(24);
  ASSERT_EQ(mouth.frame(), mouth.labelFrame("talk02"));
  ASSERT_TRUE(t.until(288));
  EXPECT_EQ(mirror.frame(), 288);
  // Frame 289 is never seen from outside: its script sends the clip to frame 1 within the tick
  // that reaches it, and the mirror goes along.
  t.ticks(1);
  EXPECT_EQ(mouth.frame(), 1);
  EXPECT_FALSE(mouth.playing());
  EXPECT_EQ(mirror.frame(), 1);
  EXPECT_FALSE(mirror.playing());
  t.ticks(30);
  EXPECT_EQ(mouth.frame(), 1);

  // A different u from the first round, so that a clip keeping its old draw would land on "talk02"
  // again and fail.
  t.fix(1);
  mouth.play();
  t.ticks(24);
  EXPECT_EQ(t.dice(), 3);
  EXPECT_EQ(mouth.frame(), mouth.labelFrame("talk03"));
  EXPECT_EQ(mirror.frame(), mirror.labelFrame("talk03"));
}

TEST(TalkClip, FishLoopsItsIdleFramesAndReturnsToThemAfterALine) {
  TalkStage t("fishmouthcover_386");
  ClipRef mouth = t.mouth();
  // Ticks the clip and fails at once if it leaves frames 1 to 96. It also fails if 96 was never
  // followed by 1, so a clip that merely stands still within the range does not pass.
  auto idles = [&](int ticks) {
    bool wrapped = false;
    for (int i = 0; i < ticks; ++i) {
      int before = mouth.frame();
      t.ticks(1);
      if (mouth.frame() < 1 || mouth.frame() > 96) return ::testing::AssertionFailure()
                                                          << "frame " << mouth.frame();
      if (before == 96) wrapped = wrapped || mouth.frame() == 1;
    }
    return wrapped ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "no wrap";
  };
  // 200 ticks are more than two rounds of 96 frames, so at least one wrap falls among them
  // wherever the loop is entered.
  EXPECT_TRUE(idles(200));

  t.fix(0.25);
  mouth.gotoAndPlay("talk");
  EXPECT_EQ(mouth.frame(), mouth.labelFrame("talk01"));
  ASSERT_TRUE(t.until(223));
  // The line's end sends the clip to frame 1 within this tick and leaves it playing, so the idle
  // loop takes over without a call from the owner.
  t.ticks(1);
  EXPECT_EQ(mouth.frame(), 1);
  EXPECT_TRUE(mouth.playing());
  EXPECT_TRUE(idles(200));
}

TEST(TalkClip, MotherLinesReturnToLoop1) {
  struct Case {
    int line;
    int end;
  };
  // `end` is the frame whose script sends her back to the loop. No tick leaves her standing on it,
  // so the test waits for the frame before and then ticks once.
  for (const Case& c : {Case{1, 563}, Case{2, 749}, Case{3, 1052}, Case{4, 1321}}) {
    SCOPED_TRACE(c.line);
    TalkStage t("mommonstersmouth_410");
    ClipRef mouth = t.mouth();
    const int loop = mouth.labelFrame("loop1");
    // The idle loop: "loop1" to 300, never past it.
    for (int i = 0; i < 700; ++i) {
      // 700 ticks pass the 300 frames more than twice. Frame 300 jumps back in its own tick, which
      // is why the bound below excludes it.
      t.ticks(1);
      ASSERT_GE(mouth.frame(), 1);
      ASSERT_LT(mouth.frame(), 300);
    }
    mouth.gotoAndPlay(lineLabel(c.line));
    ASSERT_TRUE(t.until(c.end - 1));
    t.ticks(1);
    EXPECT_EQ(mouth.frame(), loop);
    EXPECT_TRUE(mouth.playing());
    // A second tick tells a loop that runs from one that only landed on its label.
    t.ticks(1);
    EXPECT_EQ(mouth.frame(), loop + 1);
  }
}

TEST(TalkClip, BallMouthShowActsOnTheClipsAboveItOnItsFrames) {
  enum class Seen { Confetti, Bow, Hop01, Hop02, Ballface };
  struct Case {
    int line;
    int frame;
    Seen seen;
  };
  const std::vector<Case> cases{
      {1, 285, Seen::Confetti}, {1, 527, Seen::Bow},       {1, 671, Seen::Confetti},
      {1, 910, Seen::Hop01},    {1, 920, Seen::Confetti},  {2, 1622, Seen::Hop02},
      {2, 1637, Seen::Confetti}, {3, 1944, Seen::Bow},     {4, 2610, Seen::Hop01},
      {4, 2615, Seen::Confetti}, {4, 2705, Seen::Hop02},   {5, 4375, Seen::Ballface},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line) + " frame " + std::to_string(c.frame));
    TalkStage t("monstersmouth_460");
    t.fix((c.line - 0.5) / 5);
    t.mouth().gotoAndStop(2);
    ASSERT_EQ(t.dice(), c.line);
    // Stops one frame short, so that the reset and the check before it can be made with the action
    // still to come.
    ASSERT_TRUE(t.until(c.frame - 1));
    ClipRef walker = t.at("nest.walker"), confetti = t.at("nest.walker.confetti");
    ClipRef ballface = t.at("nest.ballface");
    // Everything back at rest, so that only this frame's action shows.
    walker.gotoAndStop(1);
    confetti.gotoAndStop(1);
    ballface.gotoAndStop(1);
    *walker.child("head").behaviour()->intField("bow") = 0;
    // Reads the clips afresh at each call, so the same question can be asked before and after the
    // tick.
    auto seen = [&] {
      switch (c.seen) {
        case Seen::Confetti: return confetti.playing();
        case Seen::Bow: return t.bow() == 1;
        case Seen::Hop01: return walker.playing() && walker.frame() == walker.labelFrame("hop01");
        case Seen::Hop02: return walker.playing() && walker.frame() == walker.labelFrame("hop02");
        case Seen::Ballface: return ballface.playing();
      }
      return false;
    };
    EXPECT_FALSE(seen()) << "before its frame";
    t.ticks(1);
    // Ties what is seen to the frame under test: if the mouth had jumped elsewhere, the check
    // below would speak of another frame.
    ASSERT_EQ(t.mouth().frame(), c.frame);
    EXPECT_TRUE(seen()) << "on its frame";
  }
}

TEST(TalkClip, StandingAloneEveryClipEndsItsLineAsItsRowSays) {
  // Nothing above the clip: no mirrors, no sock head, walker or nest. Its scripts reach for
  // them and must leave them be.
  struct Case {
    const char* cls;
    double u;
  };
  std::vector<Case> cases;
  for (const TalkClass& tc : talkClasses()) cases.push_back({tc.className.c_str(), 1});
  cases.push_back({"monstersmouth_460", 0.1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls + std::string(" u ") + std::to_string(c.u));
    TalkStage t(c.cls, c.u, /*withOwners=*/false);
    ASSERT_FALSE(t.at("nest"));
    ClipRef mouth = t.mouth();
    const TalkClipDef& row = t.row;
    // A row without a dice frame draws nothing, so its last line is taken and asked for by label.
    const int line = row.diceFrame ? int(std::ceil(c.u * row.lines)) : row.lines;
    // The row decides how the clip is set going. A self-starting clip matches none of these
    // branches, as it is running already.
    if (!row.diceFrame)
      mouth.gotoAndPlay(lineLabel(line));
    else if (!row.callLabel.empty())
      mouth.gotoAndPlay(row.callLabel);
    else if (row.start == TalkStart::Resting && row.diceFrame == 2)
      mouth.gotoAndStop(2);
    else if (row.start == TalkStart::Resting)
      mouth.play();
    // Lines count from 1, the ends from 0.
    const int end = row.ends[std::size_t(line - 1)];
    ASSERT_TRUE(t.until(end - 1, end + 100));
    t.ticks(1);
    // Only a clip that stops is still on its end frame after this tick; the other two kinds have
    // left it within the tick.
    switch (row.atEnd) {
      case LineEnd::Stop:
        EXPECT_EQ(mouth.frame(), end);
        EXPECT_FALSE(mouth.playing());
        break;
      case LineEnd::FrameOne:
        EXPECT_EQ(mouth.frame(), 1);
        EXPECT_FALSE(mouth.playing());
        break;
      case LineEnd::IdleLoop:
        // The mother's loop has a label of its own, while a row without one, as the fish shows
        // above, goes back to frame 1.
        EXPECT_EQ(mouth.frame(), !row.idleLabel.empty() ? mouth.labelFrame(row.idleLabel) : 1);
        EXPECT_TRUE(mouth.playing());
        break;
    }
    // The frames could come out right even if a script had failed on the way, so the stage's fault
    // is asked for as well.
    EXPECT_TRUE(t.stage->fault().empty()) << t.stage->fault();
  }
}

TEST(TalkClip, AHaltedMouthStopsMovingAndFallsSilentUntilPlayedOn) {
  TalkStage t("newspapermonstermouth_276", 0.1);  // line 1, its own sound from "talk01"
  ClipRef mouth = t.mouth();
  mouth.gotoAndStop(2);
  t.ticks(1);
  ClipRef lips = mouth.child("lips");
  ASSERT_TRUE(lips) << "the mouth opens while it speaks";
  for (int i = 0; i < 10; ++i) tickAndMix(*t.stage);
  EXPECT_GT(tickAndMix(*t.stage).peak, 1000) << "the line is heard";
  EXPECT_TRUE(lips.playing());

  mouth.stop();  // a reveal halts it where it stands
  // Silence is asked for only after a few ticks, not on the very tick of the halt.
  for (int i = 0; i < 3; ++i) tickAndMix(*t.stage);
  EXPECT_EQ(tickAndMix(*t.stage).peak, 0);
  EXPECT_FALSE(lips.playing());
  const int halted = lips.frame();
  t.ticks(5);
  EXPECT_EQ(lips.frame(), halted) << "lips still moving on a halted mouth";
  EXPECT_NE(halted, 0);

  mouth.play();
  // The loudest of twelve ticks is taken, so a short pause in the speech does not fail the test.
  int peak = 0;
  for (int i = 0; i < 12; ++i) peak = std::max(peak, tickAndMix(*t.stage).peak);
  EXPECT_TRUE(lips.playing());
  // Compares one moment only: if the lips loop, the twelve ticks above must not bring them round
  // to the very frame they were halted on.
  EXPECT_NE(lips.frame(), halted);
  EXPECT_GT(peak, 1000) << "the line goes on where it stood";
}

TEST(TalkClip, TheMouthRestsClosedOnceItsLineIsSaid) {
  TalkStage t("bunnymouth_317", 0.1);
  ClipRef mouth = t.mouth();
  ASSERT_TRUE(t.until(mouth.labelFrame("talk01")));
  EXPECT_TRUE(mouth.child("lips"));
  ASSERT_TRUE(t.until(286));
  // Closed means that the lips are gone from the mouth on its end frame, not that they stand still
  // there as on a halted mouth.
  EXPECT_FALSE(mouth.child("lips"));
  EXPECT_FALSE(mouth.playing());
  for (int i = 0; i < 3; ++i) tickAndMix(*t.stage);
  EXPECT_EQ(tickAndMix(*t.stage).peak, 0);
}

}  // namespace
}  // namespace hideaway::test
