#pragma once
// Which nodes a frame draws and which it gets ready: the rules the window's drawer and the web
// page's draw list share. No SDL.

#include "app/view.h"
#include "runtime/geometry.h"

namespace hideaway {

// A node of `size` units under `world` lands on the `target` pixels (and is drawn).
bool onTarget(const Rect& target, Size size, const Affine& world);
// How far to each side of the view a node lies near, in windows: a page turn or two away.
constexpr double kNearReach = 1.5;
// It lies within `reach` windows to each side of the view, half a window above or below (its
// pictures are rasterised ahead).
bool nearView(const View& view, Size size, const Affine& world, double reach = kNearReach);

}  // namespace hideaway
