// Leaning keyframes: skewX in the matrix, in tweens, and read from book.json.
#include <gtest/gtest.h>

#include "runtime/runtime.h"
#include "support/temp_content.h"

namespace hideaway::test {
namespace {

// Each case maps one point through the transform's matrix. The order is scale, lean, rotate, move:
// with scales 2 and 0.5 and a lean of 45, (1, 10) scales to (2, 5), then x gains 5 * tan 45,
// giving (7, 5).
TEST(Skew, LeansVerticalLinesAfterScaling) {
  struct Case {
    Transform t;
    Point in, out;
  };
  const Case cases[] = {
      {{}, {0, 10}, {0, 10}},
      {{.skewX = 45}, {0, 10}, {10, 10}},
      {{.skewX = -45}, {3, 10}, {-7, 10}},
      {{.scaleX = 2, .scaleY = 0.5, .skewX = 45}, {1, 10}, {7, 5}},  // leans by the scaled y
      {{.x = 5, .y = 1, .skewX = 45}, {0, 2}, {7, 3}},
      {{.rotation = 90, .skewX = 45}, {0, 1}, {-1, 1}},              // rotated after leaning
  };
  // Compared within 1e-9 because the tangent and the rotation leave rounding errors.
  for (const Case& c : cases) {
    Point p = c.t.matrix().apply(c.in);
    EXPECT_NEAR(p.x, c.out.x, 1e-9);
    EXPECT_NEAR(p.y, c.out.y, 1e-9);
  }
}

TEST(Skew, TweensBetweenKeysAndLoadsFromTheBook) {
  TempContent c;
  c.write("book.json", R"({"root": "r", "symbols": {"r": {"frames": 11, "children": [
      {"box": [10, 10], "skewX": 10, "keys": [{"frame": 11, "skewX": -30}]}]}}})");
  auto book = loadBook(c.dir());
  const Placement& p = book->symbol("r")->placements.at(0);
  EXPECT_DOUBLE_EQ(p.transformAt(1).skewX, 10);
  // Frame 6 is half-way from frame 1 to frame 11, so 10 + 0.5 * (-30 - 10) = -10.
  EXPECT_DOUBLE_EQ(p.transformAt(6).skewX, -10);
  EXPECT_DOUBLE_EQ(p.transformAt(11).skewX, -30);
}

}  // namespace
}  // namespace hideaway::test
