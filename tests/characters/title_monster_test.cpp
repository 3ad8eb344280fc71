// The monster peeking over the title page of the real book: a tap on it at rest makes it
// wiggle once, a tap during the wiggle does nothing, and it rests again; the forward arrow
// above it keeps its own press.
#include <gtest/gtest.h>

#include "support/real_book.h"

namespace hideaway::test {
namespace {

// Its rest and last frames, as the content writes them.
constexpr int kRest = 1;
constexpr int kEnd = 30;

TEST(TitleMonster, ATapAtRestWigglesItOnceAndATapDuringTheWiggleDoesNothing) {
  BookRun run;
  run.untilLayout();
  run.ticks(40);
  ClipRef peek = run.at("cam1.monster.peek");
  ASSERT_TRUE(peek);
  EXPECT_EQ(peek.frame(), kRest);
  EXPECT_FALSE(peek.playing());
  // Up over the edge: frame 20 of its layer's peek.
  ASSERT_TRUE(run.at("cam1.monster"));
  while (run.at("cam1.monster").frame() != 20) run.ticks(1);
  const Point on = run.stage.pressPoint(run.at("cam1.monster.peek.button1"));
  EXPECT_GT(on.y, 560) << "below the forward arrow";
  run.press("cam1.monster.peek.button1");
  run.ticks(1);
  EXPECT_EQ(peek.frame(), 2);
  EXPECT_TRUE(peek.playing());
  run.ticks(5);
  run.press("cam1.monster.peek.button1");
  run.ticks(1);
  EXPECT_EQ(peek.frame(), 8) << "the second tap leaves the wiggle where it is";
  run.ticks(kEnd - 8);
  EXPECT_EQ(peek.frame(), kRest);
  EXPECT_FALSE(peek.playing());

  // The forward arrow takes its own press.
  ClipRef arrow = run.at("forward.butt");
  EXPECT_EQ(run.stage.hitTest(run.stage.pressPoint(arrow)), arrow);
}

}  // namespace
}  // namespace hideaway::test
