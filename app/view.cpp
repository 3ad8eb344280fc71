/*
 * Fits by height alone: a window narrower than the scaled stage gets a negative offsetX, cropping
 * both sides equally.
 */
#include "app/view.h"

namespace hideaway {

View placeStage(Size design, int width, int height) {
  View v;
  v.width = width;
  v.height = height;
  v.scale = design.height > 0 ? height / design.height : 1;
  v.offsetX = (width - design.width * v.scale) / 2;
  v.offsetY = 0;
  return v;
}

}  // namespace hideaway
