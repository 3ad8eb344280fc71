#pragma once
// What a test reads of a window run in the test's own process (runWindow with a LoopWatch):
// the whole clip tree of its stage, and the pixels its window shows.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace hideaway::test {

// Every live clip as "path = class frame playing x y visible" (app/clip_query.h's summary),
// sorted: two stages with the same tree and state give the same list.
std::vector<std::string> treeState(Stage& stage);

// The window's own surface as it stands (the software renderer draws the frame straight into
// it): 0xRRGGBB a pixel, row by row. Empty when there is no window or no surface.
struct WindowPixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
  // How many pixels of the rows from `top` to the bottom are exactly `colour`.
  long count(std::uint32_t colour, int top = 0) const;
};
WindowPixels windowPixels();

}  // namespace hideaway::test
