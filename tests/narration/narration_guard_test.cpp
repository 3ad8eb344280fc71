// One narration at a time, always the current stop's: presses while the bank is off its
// resting frame change nothing, page turns let a narration run to its end, and at stop 1 the
// narration played is that of the stop last left.
#include <gtest/gtest.h>

#include "support/real_book.h"
#include "narration/narration_run.h"

namespace hideaway::test {
namespace {

// Page 2's narration, which most of these cases play: its length in ticks, and the tick
// after its press on which word k (from 1) lights.
const NarrationPage& pageTwo() { return narrationPages()[1]; }
int lengthOfTwo() { return pageTwo().last - 1; }
int lightsTwo(int k) { return pageTwo().steps[std::size_t(k - 1)] - 1; }
// What a press during a narration could disturb.
struct Seen {
  int bank, clipFrame, text, buttons[9];
  ClipId clip;
  bool operator==(const Seen&) const = default;
};
Seen seen(NarrationRun& run, int page) {
  ClipRef clip = run.bank().child("blopper" + std::to_string(page));
  Seen s{run.bank().frame(), clip.frame(), run.text(page).frame(), {}, clip.id()};
  for (int p = 1; p <= 9; ++p) s.buttons[p - 1] = run.button(p).frame();
  return s;
}

TEST(NarrationGuard, PressesWhileANarrationPlaysChangeNothing) {
  struct Case {
    const char* what;
    int pressed;      // the button pressed 10 ticks into page 2's narration
    bool playedFirst; // page 4's narration was played to its end before
  };
  for (const Case& c : {Case{"the same button", 2, false},
                        Case{"another page's button", 5, false},
                        Case{"a played button", 4, true}}) {
    SCOPED_TRACE(c.what);
    NarrationRun run;
    if (c.playedFirst) {
      run.toStop(5);
      run.pressButton(4);
      ASSERT_EQ(follow(run, 4).end, narrationPages()[3].last - 1);
      ASSERT_EQ(run.button(4).frame(), kButtonPlayed);
      run.press("rewind.butt");  // back to stop 4, then 3
      run.ticks(400);
      run.press("rewind.butt");
      run.ticks(400);
    } else {
      run.toStop(3);
    }
    ASSERT_EQ(run.stop(), 3);
    run.pressButton(2);
    run.ticks(10);
    const Seen before = seen(run, 2);
    ASSERT_EQ(before.bank, 4);
    run.pressButton(c.pressed);
    EXPECT_EQ(seen(run, 2), before);

    // The narration goes on as if nothing had happened.
    Trace t = follow(run, 2);
    EXPECT_EQ(t.end, lengthOfTwo() - 10);
    EXPECT_EQ(run.button(2).frame(), kButtonPlayed);
    if (c.pressed != 2) {
      EXPECT_EQ(run.button(c.pressed).frame(), before.buttons[c.pressed - 1]);
    }
  }
}

TEST(NarrationGuard, APlayedButtonPlaysItsPageAgainFromTheStart) {
  NarrationRun run;
  run.toStop(3);
  run.pressButton(2);
  ASSERT_EQ(follow(run, 2).end, lengthOfTwo());
  ASSERT_EQ(run.button(2).frame(), kButtonPlayed);

  run.pressButton(2);
  EXPECT_EQ(run.bank().frame(), 4);
  EXPECT_EQ(run.button(2).frame(), kButtonPlaying);
  Trace again = follow(run, 2);
  ASSERT_FALSE(again.text.empty());
  EXPECT_EQ(again.text.front(), (Trace::Change{lightsTwo(1), 2})) << "from its first word";
  EXPECT_EQ(again.end, lengthOfTwo());
  EXPECT_EQ(run.button(2).frame(), kButtonPlayed);
}

TEST(NarrationGuard, AnyButtonPlaysTheCurrentStopsPageWhichAloneShowsPlayed) {
  NarrationRun run;
  run.toStop(3);
  run.pressButton(5);
  EXPECT_EQ(run.bank().frame(), 4) << "page 2's narration, that of stop 3";
  EXPECT_EQ(run.button(5).frame(), kButtonPlaying) << "the pressed button shows playing";
  EXPECT_EQ(run.button(2).frame(), kButtonNew);

  Trace t = follow(run, 2);
  EXPECT_EQ(t.text.size(), 6u) << "page 2's five words and the unlight";
  EXPECT_EQ(t.end, lengthOfTwo());
  EXPECT_EQ(run.button(2).frame(), kButtonPlayed) << "the narrated page's button";
  EXPECT_EQ(run.button(5).frame(), kButtonPlaying) << "the pressed one stays as it was";
  EXPECT_EQ(run.text(5).frame(), 1);
}

TEST(NarrationGuard, APageTurnLetsTheNarrationRunToItsEndOnItsOwnPage) {
  NarrationRun run;
  run.toStop(3);
  run.pressButton(2);
  // The turn comes after the second word has lit and before the third does.
  const int turn = lightsTwo(2) + 1;
  ASSERT_LT(turn, lightsTwo(3));
  run.ticks(turn);
  ASSERT_EQ(run.text(2).frame(), 3) << "two words lit";

  run.press("forward.butt");
  ASSERT_EQ(run.stop(), 4);
  ASSERT_EQ(run.field("", "blopper"), 5);
  const int later = lightsTwo(3) - turn;
  run.ticks(later);
  EXPECT_EQ(run.text(2).frame(), 4) << "the third word lit on its tick after the press";
  run.pressButton(3);  // the new page's button, before page 2's narration ends
  EXPECT_EQ(run.bank().frame(), 4);
  EXPECT_EQ(run.button(3).frame(), kButtonNew);

  // Page 2's words go on lighting as its text scrolls away, on their ticks after the press.
  const int gone = turn + later;
  Trace t = follow(run, 2);
  EXPECT_EQ(t.text, (std::vector<Trace::Change>{{lightsTwo(4) - gone, 5},
                                                {lightsTwo(5) - gone, 6},
                                                {lengthOfTwo() - 1 - gone, 1}}));
  EXPECT_EQ(t.end, lengthOfTwo() - gone);
  EXPECT_EQ(run.button(2).frame(), kButtonPlayed);
  EXPECT_EQ(run.text(3).frame(), 1);

  run.pressButton(3);
  EXPECT_EQ(run.bank().frame(), 5) << "now page 3's narration starts";
  EXPECT_EQ(run.button(3).frame(), kButtonPlaying);
}

TEST(NarrationGuard, AtStopOneTheStopLastLeftIsNarrated) {
  // sound01 peeks in at the right edge of a wide screen at stop 1.
  DeviceInfo wide = BookRun::defaultDevice();
  wide.screen = wide.fullScreen = {1136, 640};
  struct Case {
    const char* what;
    int blopper, page;
    void (*walk)(NarrationRun&);
  };
  for (const Case& c : {
           Case{"after start-up", 3, 1, [](NarrationRun&) {}},
           Case{"after going back from stop 2", 3, 1,
                [](NarrationRun& r) {
                  r.toStop(2);
                  r.press("rewind.butt");
                  r.ticks(400);
                }},
           Case{"after a rewind from stop 10", 11, 9,
                [](NarrationRun& r) {
                  r.toStop(10);
                  r.press("rewindbutt.buttRewind");
                  r.ticks(400);
                }},
       }) {
    SCOPED_TRACE(c.what);
    NarrationRun run(wide);
    c.walk(run);
    ASSERT_EQ(run.stop(), 1);
    EXPECT_EQ(run.field("", "blopper"), c.blopper);

    run.pressButton(1);
    EXPECT_EQ(run.bank().frame(), c.blopper);
    EXPECT_TRUE(run.bank().child("blopper" + std::to_string(c.page)));
    Trace t = follow(run, c.page);
    EXPECT_EQ(t.end, story()[c.page - 1].last - 1);
    EXPECT_EQ(t.text.size(), story()[c.page - 1].steps.size() + 1);
    EXPECT_EQ(run.button(c.page).frame(), kButtonPlayed);
    EXPECT_EQ(run.button(1).frame(), c.page == 1 ? kButtonPlayed : kButtonPlaying);
  }
}

}  // namespace
}  // namespace hideaway::test
