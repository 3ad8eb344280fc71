/*
 * Both tests check a node's bounds under its matrix for overlap with a rectangle; touching edges
 * do not count.
 */
#include "app/culling.h"

namespace hideaway {

bool onTarget(const Rect& target, Size size, const Affine& world) {
  Rect r = world.applyBounds({0, 0, size.width, size.height});
  return r.x < target.x + target.width && r.y < target.y + target.height &&
         r.x + r.width > target.x && r.y + r.height > target.y;
}

bool nearView(const View& view, Size size, const Affine& world, double reach) {
  Rect r = world.applyBounds({0, 0, size.width, size.height});
  // At reach 1.5, a 1000 x 800 view extends by 1500 and 400.
  double mx = reach * view.width, my = 0.5 * view.height;
  return r.x < view.width + mx && r.y < view.height + my && r.x + r.width > -mx &&
         r.y + r.height > -my;
}

}  // namespace hideaway
