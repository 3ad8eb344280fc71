// The front-end rules the window and the web page share: positions between ticks, culling,
// and the touch points of the mouse and fingers.
#include <gtest/gtest.h>

#include "app/culling.h"
#include "app/pointers.h"
#include "app/text_layout.h"
#include "app/tick_motion.h"
#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

// Checks the pieces both front ends share on plain values, mostly as tables of labelled cases:
// TickMotion, the two culling questions, Pointers and layoutText. Only the Pointers test builds
// and starts a stage, because Pointers is constructed on one. TickMotion and Pointers remember
// earlier calls, so the order of frames and of finger events is part of what those tests check.
// The clip made here has just an id and a position, and the motion test makes it anew for each
// frame under the same id.
Clip clipAt(std::uint32_t index, double x, double y) {
  Clip c;
  c.id = {index, 1};
  c.transform.x = x;
  c.transform.y = y;
  return c;
}

TEST(TickMotion, PlacesWhatTheLastTickMovedBetweenItsTwoPositions) {
  // The same tick may come several times in a row: those are frames drawn within one tick, with
  // only the fraction or the clip's place changing.
  struct Frame {
    long tick;
    double between, x;  // the clip's x at that tick, and where it must be drawn
    double drawn;
  };
  struct Case {
    const char* what;
    std::vector<Frame> frames;
  };
  const std::vector<Case> cases = {
      {"a pan from 0 to 24 over a tick, drawn at a quarter, a half and at the tick",
       {{1, 1, 0, 0}, {2, 0.25, 24, 6}, {2, 0.5, 24, 12}, {2, 1, 24, 24}}},
      {"a clip first seen at a tick stands where it is",
       {{5, 0.5, 100, 100}, {5, 0.9, 100, 100}}},
      {"a tick skipped over shows no motion from the tick before it",
       {{1, 1, 0, 0}, {3, 0.5, 40, 40}}},
      {"moved by an event since the tick: drawn where it is",
       {{1, 1, 0, 0}, {2, 0.5, 24, 12}, {2, 0.5, 30, 30}, {2, 0.8, 30, 30}}},
      {"between is kept within 0..1",
       {{1, 1, 0, 0}, {2, -3, 24, 0}, {2, 7, 24, 24}}},
  };
  for (const Case& c : cases) {
    // The positions of earlier ticks live in this object, so each case gets a new one and plays
    // its frames in order.
    TickMotion motion;
    for (const Frame& f : c.frames) {
      motion.beginFrame(f.tick, f.between);
      Clip clip = clipAt(1, f.x, 7);
      // With x 0 at tick 1 and 24 at tick 2, a quarter gives 0 + 0.25 * 24 = 6. If the clip then
      // stands at 30 within tick 2, it is drawn at 30 and not blended. Fractions of -3 and 7 count
      // as 0 and 1, giving 0 and 24.
      Affine m = motion.matrixOf(clip);
      EXPECT_DOUBLE_EQ(m.tx, f.drawn) << c.what << " at tick " << f.tick << ", " << f.between;
      EXPECT_DOUBLE_EQ(m.ty, 7) << c.what;
    }
  }
}

TEST(Culling, OnTheTargetAndNearTheView) {
  // The window has the stage's own size, so one stage unit is one pixel and the numbers below can
  // be read as either.
  View view = placeStage({1024, 768}, 1024, 768);
  const Rect target{0, 0, 1024, 768};
  struct Case {
    const char* what;
    Affine world;
    bool on, near;
  };
  // Each box is 10 by 10 in its own space. Sharing an edge is not being on the target: at x = 1024
  // the box is off it. The turned box has its origin outside at (5, -5) but covers -5..5 both
  // ways, so all its corners must be mapped, not just the origin.
  const Case cases[] = {
      {"inside", {1, 0, 0, 1, 100, 100}, true, true},
      {"touching the right edge from outside", {1, 0, 0, 1, 1024, 0}, false, true},
      {"a window and a half to the right", {1, 0, 0, 1, 1024 + 1536 - 1, 0}, false, true},
      {"past that", {1, 0, 0, 1, 1024 + 1536, 0}, false, false},
      {"below by half a window and more", {1, 0, 0, 1, 0, 768 + 384}, false, false},
      {"turned into the target from outside", {0, 1, -1, 0, 5, -5}, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(onTarget(target, {10, 10}, c.world), c.on) << c.what;
    EXPECT_EQ(nearView(view, {10, 10}, c.world), c.near) << c.what;
  }
  // A front end short of memory asks for less: a window to each side, the next page.
  struct Reach { double windows, x; bool near; };
  // To the left the box's own width counts: at x = -1033 its right edge is at -1023, within one
  // window of 1024, while at -1034 that edge is at -1024 and just out of reach.
  for (const Reach& r : std::vector<Reach>{{1, 1024 + 1024 - 1, true}, {1, 1024 + 1024, false},
                                           {1, -1024 - 10 + 1, true}, {1, -1024 - 10, false},
                                           {1.5, 1024 + 1024, true}, {0, 1024, false}}) {
    EXPECT_EQ(nearView(view, {10, 10}, {1, 0, 0, 1, r.x, 0}, r.windows), r.near) << r.windows << " " << r.x;
  }
}


TEST(Pointers, MouseIsZeroFingersTakeTheSmallestFreeNumber) {
  FixtureBook fb;
  fb.symbol("root", 1);
  fb.finish();
  FixtureStage fs(fb);
  fs.stage.start();
  Pointers p(fs.stage);
  using F = Pointers::Finger;
  p.fingerDown(F{0, 11}, {1, 1});
  p.fingerDown(F{0, 12}, {2, 2});
  p.fingerDown(F{1, 11}, {3, 3});  // the same number on another device is another finger
  EXPECT_EQ(p.touchOf(F{0, 11}), 1);
  EXPECT_EQ(p.touchOf(F{0, 12}), 2);
  EXPECT_EQ(p.touchOf(F{1, 11}), 3);
  // Frees 2 while 1 and 3 are still held, so the next finger must fill the gap and not become 4.
  p.fingerUp(F{0, 12}, {2, 2});
  EXPECT_EQ(p.touchOf(F{0, 12}), -1);
  p.fingerDown(F{0, 13}, {4, 4});
  EXPECT_EQ(p.touchOf(F{0, 13}), 2) << "the freed number is taken again";
  p.fingerDown(F{0, 13}, {5, 5});
  EXPECT_EQ(p.touchOf(F{0, 13}), 2) << "a finger down twice keeps its number";
  p.mouseDown({0, 0});
  EXPECT_TRUE(p.mouseIsDown());
  p.mouseLeave();
  EXPECT_FALSE(p.mouseIsDown());
  p.mouseDown({0, 0});
  // Lifts the mouse and the three fingers still down together, leaving no number taken.
  p.liftAll();
  EXPECT_FALSE(p.mouseIsDown());
  for (F f : {F{0, 11}, F{0, 13}, F{1, 11}}) EXPECT_EQ(p.touchOf(f), -1);
  p.fingerDown(F{0, 20}, {1, 1});
  EXPECT_EQ(p.touchOf(F{0, 20}), 1) << "after every lift the numbers start again from 1";
}

TEST(TextLayout, WrapsWordsByTheMeasureEitherFrontEndGives) {
  // Every letter 10 pixels wide, a space 5, the font 20 high.
  MeasureWord measure = [](const std::string& w, int& width, int& height) {
    // A space is measured like a word, so in "ab cd" the second word starts at 20 + 5 = 25.
    width = w == " " ? 5 : int(w.size()) * 10;
    height = 20;
  };
  struct Case {
    const char* what;
    std::string words;
    double width;
    std::vector<std::pair<int, int>> at;  // each word's x, y
  };
  // Size 10 at one pixel a unit: lines 13 apart.
  const Case cases[] = {
      {"one line", "ab cd", 100, {{0, 0}, {25, 0}}},
      {"a word that would pass the width starts a line", "abc defg hi", 80, {{0, 0}, {35, 0}, {0, 13}}},
      {"a word wider than the line stands alone on it", "abcdefghijk xy", 50, {{0, 0}, {0, 13}}},
      {"a line break in the words", "ab\ncd", 100, {{0, 0}, {0, 13}}},
  };
  for (const Case& c : cases) {
    TextStyle t;
    t.text = c.words;
    t.size = 10;
    t.width = c.width;
    // For "abc defg hi" in 80: abc ends at 30, defg runs from 35 to 75, and hi would run from 80
    // to 100, so it goes to the next line at y = 13.
    TextLayout l = layoutText(measure, t, 1);
    // Stops the test on a wrong word count, since the loop below indexes both lists.
    ASSERT_EQ(l.words.size(), c.at.size()) << c.what;
    for (std::size_t i = 0; i < c.at.size(); ++i) {
      EXPECT_EQ(l.words[i].x, c.at[i].first) << c.what << " word " << i;
      EXPECT_EQ(l.words[i].y, c.at[i].second) << c.what << " word " << i;
    }
    EXPECT_EQ(l.margin, 0) << c.what;
  }
  // With a marker colour the picture hangs out by a margin, the lit word's marker inside it.
  TextStyle t;
  t.text = "ab cd";
  t.size = 10;
  t.width = 100;
  t.markColour = 0xffff00ff;
  TextLayout l = layoutText(measure, t, 2);
  EXPECT_EQ(l.margin, 4);
  // The width of 100 at two pixels a unit is 200, plus the margin of 4 on both sides. The height
  // is one line of 13 * 2 = 26 with the same 8 added.
  EXPECT_EQ(l.width, 200 + 8);
  EXPECT_EQ(l.height, 26 + 8);
  MarkerBox m = markerOf(l.words[1], t, 2, l.margin);
  // Word positions leave the margin out, so it is added here. The marker of "cd" may reach back
  // into the gap but at most about a pixel into "ab".
  EXPECT_GT(m.x, l.margin + l.words[0].x + l.words[0].w - 1);
  EXPECT_LT(m.x + m.w, l.width);
}

}  // namespace
}  // namespace hideaway::test
