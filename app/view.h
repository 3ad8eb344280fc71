#pragma once
// Where the stage stands in a window: scaled to the window's height and centred, so that the
// content beyond the stage's left and right edges fills the extra width. This is exactly the
// placement the root's farLeft and farRight assume.

#include "runtime/geometry.h"

namespace hideaway {

struct View {
  double scale = 1;    // window pixels per design unit
  double offsetX = 0;  // window x of the stage's x = 0
  double offsetY = 0;
  int width = 0;       // the window's drawable size, in pixels
  int height = 0;

  // Design (stage) coordinates to window pixels.
  Affine matrix() const { return {scale, 0, 0, scale, offsetX, offsetY}; }
  Point toWindow(Point stage) const { return matrix().apply(stage); }
  Point toStage(Point window) const { return matrix().inverse().apply(window); }
  // Stage x of the window's left and right edges.
  double left() const { return toStage({0, 0}).x; }
  double right() const { return toStage({double(width), 0}).x; }
};

// The stage of `design` size placed in a window of width x height pixels.
View placeStage(Size design, int width, int height);

}  // namespace hideaway
