#pragma once
// What changed between two frames' lists of draws: the area of the target whose pixels can
// differ, so that the software renderer draws only that again. A draw, or a masked group taken
// whole, that is in one list and not the other damages where it lies in both; draws that are
// in both lists but in another order damage the whole target.

#include <vector>

#include "app/draw_command.h"

namespace hideaway {

// A rectangle of pixels: left, top, right, bottom (exclusive); empty when right <= left.
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
};

// The box of a `width` x `height` target that `after` may draw differently from `before`.
PixelBox damage(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after,
                int width, int height);

}  // namespace hideaway
