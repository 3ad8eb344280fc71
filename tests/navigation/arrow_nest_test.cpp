// The arrow nests' entrance and exit runs, the rewind control's runs, and the last command
// the rewind control receives in the edge cases of the page stops.
#include <gtest/gtest.h>

#include "navigation/nav_fixture.h"

namespace hideaway::test {
namespace {

using Log = std::vector<std::string>;

// The ticks count from the step before, not from the start of the run, and a step of 0 ticks
// checks the state the last command left at once.
struct Step {
  int ticks;  // ticks run before the check
  int frame;
  bool playing;
};

void follow(NavFixture& f, const std::string& path, const std::vector<Step>& steps) {
  int t = 0;
  for (const Step& s : steps) {
    f.ticks(s.ticks);
    t += s.ticks;
    EXPECT_EQ(f.at(path).frame(), s.frame) << path << " after " << t << " ticks";
    EXPECT_EQ(f.at(path).playing(), s.playing) << path << " after " << t << " ticks";
  }
}

TEST(ArrowNest, EntranceRunsToFrame30AndExitWrapsToRestOnFrame1) {
  NavFixture f;
  ClipRef forward = f.at("forward");
  ASSERT_EQ(forward.frame(), 1);
  ASSERT_FALSE(forward.playing()) << "an arrow starts at rest, away";

  // The go-to lands on 2 without a tick. 1 + 26 + 1 = 28 ticks then bring the arrow to 30, where
  // it must stop, since one frame further the exit run begins.
  forward.gotoAndPlay("in");
  EXPECT_EQ(f.rewindCommands, (Log{"in"})) << "sent within the go-to";
  follow(f, "forward", {{0, 2, true}, {1, 3, true}, {26, 29, true}, {1, 30, false},
                        {5, 30, false}});

  // Ten ticks in all: 31 to 40 takes nine, and the tenth wraps past the last frame to rest on 1.
  forward.gotoAndPlay("out");
  EXPECT_EQ(f.rewindCommands, (Log{"in", "out"}));
  follow(f, "forward", {{0, 31, true}, {9, 40, true}, {1, 1, false}, {5, 1, false}});
  EXPECT_EQ(f.rewindCommands, (Log{"in", "out"})) << "coming to rest sends nothing";
}

TEST(ArrowNest, AnExitDuringTheEntranceStartsFromFrame31) {
  NavFixture f;
  ClipRef rewind = f.at("rewind");
  rewind.gotoAndPlay("in");
  // Five ticks leave the entrance at frame 7. The exit still jumps to 31 and takes its full ten
  // ticks, as it does from a shown arrow.
  f.ticks(5);
  rewind.gotoAndPlay("out");
  EXPECT_EQ(f.rewindCommands, (Log{"in", "out"}));
  follow(f, "rewind", {{0, 31, true}, {10, 1, false}});
}

TEST(RewindControl, EachRunComesToRestByItself) {
  NavFixture f;
  ClipRef control = f.at("rewindbutt");
  ASSERT_FALSE(control.playing());
  control.gotoAndPlay("in");
  // The control rests on the last frame of each run, 15 and 30. Unlike the arrows, it doesn't wrap
  // to frame 1 after its exit.
  follow(f, "rewindbutt", {{0, 2, true}, {12, 14, true}, {1, 15, false}, {10, 15, false}});
  control.gotoAndPlay("out");
  follow(f, "rewindbutt", {{0, 16, true}, {13, 29, true}, {1, 30, false}, {10, 30, false}});
}

// The forward arrow shown at stop 9, then the turn to stop 10 that sends it out.
void reachTheLastStop(NavFixture& f) {
  f.stops().go(9);
  // The entrance needs 28 ticks, so 40 leave the arrow stopped on 30 before the turn to stop 10.
  f.ticks(40);
  ASSERT_EQ(f.at("forward").frame(), 30);
  f.stops().go(10);
  ASSERT_EQ(f.rewindCommands.back(), "out") << "every entry to stop 10 ends on \"out\"";
}

TEST(ArrowNest, BackFromTheLastStopDuringTheExitRunLeavesTheForwardArrowAway) {
  NavFixture f;
  reachTheLastStop(f);
  // Three ticks bring the exit from 31 to 34. Stop 9 brings in only an arrow resting on frame 1,
  // so this one runs on and ends up away.
  f.ticks(3);
  f.stops().goBack();
  EXPECT_EQ(f.root().setNow, 9);
  EXPECT_EQ(f.at("forward").frame(), 34) << "not brought in: it was not resting";
  f.ticks(20);
  EXPECT_EQ(f.at("forward").frame(), 1);
  EXPECT_FALSE(f.at("forward").playing());
  EXPECT_EQ(f.rewindCommands.back(), "out");

  f.stops().goRewind();  // at 9: no stop change, the arrow comes in
  EXPECT_EQ(f.root().setNow, 9);
  EXPECT_EQ(f.at("forward").frame(), 2);
  EXPECT_EQ(f.rewindCommands.back(), "in");
}

TEST(ArrowNest, RewindAtTheLastStopDuringTheExitRunLeavesTheForwardArrowAway) {
  NavFixture f;
  reachTheLastStop(f);
  f.ticks(3);
  // Cleared so that the log holds only what the rewind itself sends.
  f.rewindCommands.clear();
  f.stops().goRewind();
  EXPECT_EQ(f.root().setNow, 1);
  EXPECT_EQ(f.root().goX, 0);
  EXPECT_EQ(f.rewindCommands, (Log{"out"})) << "the back arrow went out; the forward stayed";
  f.ticks(20);
  EXPECT_EQ(f.at("forward").frame(), 1);

  f.stops().goRewind();  // at 1 now: no stop change, the forward arrow comes in
  EXPECT_EQ(f.root().setNow, 1);
  EXPECT_EQ(f.at("forward").frame(), 2);
  EXPECT_EQ(f.rewindCommands, (Log{"out", "in"}));
}

TEST(ArrowNest, RewindAtTheLastStopWithTheForwardArrowAtRestSendsOutThenIn) {
  NavFixture f;
  reachTheLastStop(f);
  // The exit is over after ten ticks, so the forward arrow is back on 1 and can be brought in.
  // Stop 1 sends the back arrow out first, which makes "in" the last command the control gets.
  f.ticks(20);
  f.rewindCommands.clear();
  f.stops().goRewind();
  EXPECT_EQ(f.rewindCommands, (Log{"out", "in"}));
  EXPECT_EQ(f.at("rewind").frame(), 31);
  EXPECT_EQ(f.at("forward").frame(), 2);
}

TEST(ArrowNest, BackFromStop2ToStop1SendsTheBackArrowAndTheControlOut) {
  NavFixture f;
  f.stops().go(2);
  EXPECT_EQ(f.rewindCommands, (Log{"in"}));
  f.ticks(40);
  // Going back to 1 leaves the forward arrow alone, unlike a rewind, so no "in" follows the "out".
  f.stops().goBack();
  EXPECT_EQ(f.at("rewind").frame(), 31);
  EXPECT_EQ(f.rewindCommands, (Log{"in", "out"}));
}

}  // namespace
}  // namespace hideaway::test
