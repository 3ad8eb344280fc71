#pragma once
// The walk of the clip tree that both front ends draw by, the window's drawer (app/drawer.h)
// and the web page's draw list (web/draw_list.h): hidden clips and mask clips are skipped,
// alpha is multiplied down the tree, positions are placed between ticks (app/tick_motion.h),
// a masked clip is handed over whole, and what does not show now (hidden, see-through, off
// the target) is visited for the pictures it would show, so they can be got ready ahead. No SDL.

#include "app/tick_motion.h"
#include "runtime/runtime.h"

namespace hideaway {

class TreeWalk {
 public:
  virtual ~TreeWalk() = default;

 protected:
  // The clip and what is below it, under its parent's world matrix. A mask clip is drawn only
  // as a mask (`asMask`), and then whatever its visibility.
  void node(const Clip& c, const Affine& parentWorld, double alpha, bool asMask);
  // The clip's children, under the clip's own world matrix.
  void children(const Clip& c, const Affine& world, double alpha);
  // The clip does not show now: the pictures in it are offered to nearPicture.
  void ahead(const Clip& c, const Affine& world);

  // A picture, bitmap, text or box that shows.
  virtual void leaf(const Clip& c, const Affine& world, double alpha) = 0;
  // A clip with a mask that shows: its children are drawn through it (children(), then the
  // mask by node(mask, ..., true)).
  virtual void masked(const Clip& c, const Affine& world, double alpha) = 0;
  // Whether hidden clips are walked for their pictures now (not inside a mask's layer).
  virtual bool walksAhead() const = 0;
  // A picture of a clip that does not show, `size` in the node's units, under `world`.
  virtual void nearPicture(const Picture& p, Size size, const Affine& world) = 0;

  const Stage* stage_ = nullptr;
  TickMotion motion_;
};

}  // namespace hideaway
