// A picture drawn at a scale whose raster would pass the limit is not drawn (a transparent
// pixel) rather than allocated; below the limit it is drawn at its size.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/limits.h"
#include "runtime/media.h"

namespace hideaway::test {
namespace {

TEST(RasterLimits, ARasterPastTheLimitIsOneTransparentPixel) {
  Picture p;
  p.name = "square";
  p.svg = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
          "<rect width='100' height='100' fill='#f00'/></svg>";
  p.size = {100, 100};
  const double edge = std::sqrt(limits::kMaxBitmapPixels) / 100;  // the scale at the limit
  struct Case {
    double scale;
    int width;
  };
  for (const Case& c : std::vector<Case>{{1, 100}, {2.5, 250}, {edge * 1.01, 1}, {1e6, 1},
                                         {NAN, 1}, {INFINITY, 1}}) {
    Rasteriser r;
    BitmapPtr b = r.draw(p, c.scale);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, c.width) << c.scale;
    EXPECT_EQ(b->pixels.size(), std::size_t(b->width) * b->height) << c.scale;
    if (c.width == 1) EXPECT_EQ(b->pixels[0], 0u) << c.scale;
    else EXPECT_EQ(b->pixels[std::size_t(b->width) * (b->height / 2) + b->width / 2], 0xffff0000u);
  }
}

}  // namespace
}  // namespace hideaway::test
