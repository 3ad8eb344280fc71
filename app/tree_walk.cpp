/*
 * Recursion runs from node() through children(), handing what shows to the subclass's leaf() or
 * masked() and the rest to ahead(). `stage_` must be set first, because child and mask ids are
 * looked up in it.
 */
#include "app/tree_walk.h"

namespace hideaway {

void TreeWalk::node(const Clip& c, const Affine& parentWorld, double alpha, bool asMask) {
  Affine world = parentWorld * motion_.matrixOf(c);
  bool hidden = !asMask && (!c.visible || c.isMask);
  alpha *= asMask ? 1.0 : c.transform.alpha;
  if (hidden || alpha <= 0) return ahead(c, world);
  if (c.kind != NodeKind::Clip) return leaf(c, world, alpha);
  // A mask id the stage no longer resolves leaves the clip drawn unmasked.
  if (!asMask && c.mask && stage_->get(c.mask)) return masked(c, world, alpha);
  children(c, world, alpha);
}

void TreeWalk::children(const Clip& c, const Affine& world, double alpha) {
  for (ClipId id : c.children)
    if (const Clip* k = stage_->get(id)) node(*k, world, alpha, false);
}

void TreeWalk::ahead(const Clip& c, const Affine& world) {
  if (!walksAhead()) return;
  if (c.kind == NodeKind::Picture && c.placement && c.placement->picture)
    return nearPicture(*c.placement->picture, c.placement->picture->size, world);
  if (c.kind == NodeKind::Bitmap && c.bitmap && c.bitmap->source)
    return nearPicture(*c.bitmap->source, {double(c.bitmap->width), double(c.bitmap->height)},
                       world);
  if (c.kind != NodeKind::Clip) return;
  // `world` already includes this clip's own matrix, so each child's is multiplied in here,
  // whereas node() does that for itself.
  for (ClipId id : c.children)
    if (const Clip* k = stage_->get(id)) ahead(*k, world * motion_.matrixOf(*k));
}

}  // namespace hideaway
