/*
 * Holds each picture's scale 1 bitmap by name: drawAhead() queues the drawing, preCache() moves
 * the result into the map, and show() and find() only read the map.
 */
#include "runtime/bitmap_cache.h"

namespace hideaway {

void BitmapCache::preCache(const Picture& picture, Rasteriser& rasteriser) {
  if (entries_.find(picture.name) != entries_.end()) return;
  // Drawn here when nothing was drawn ahead. The key is the picture's address and scale, as in
  // drawAhead(), while entries_ goes by name.
  BitmapPtr drawn = ahead_ ? ahead_->take({&picture, 1.0}) : nullptr;
  if (drawn)
    rasteriser.countDraw();
  else
    drawn = rasteriser.draw(picture, 1.0);
  entries_.emplace(picture.name, std::move(drawn));
  // A later drawAhead() makes a new one.
  if (ahead_ && ahead_->idle()) ahead_.reset();  // all taken: the thread has nothing left
}

void BitmapCache::drawAhead(const std::vector<const Picture*>& pictures,
                            const Rasteriser& rasteriser) {
  if (rasteriser.measuresOnly()) return;
  std::vector<DrawAhead::Key> keys;
  for (const Picture* p : pictures)
    if (p && entries_.find(p->name) == entries_.end()) keys.emplace_back(p, 1.0);
  if (keys.empty()) return;
  if (!ahead_) ahead_ = std::make_unique<DrawAhead>();
  ahead_->request(keys);
}

ClipRef BitmapCache::show(const Picture& picture, double x, double y, ClipRef target,
                          double scale) const {
  // A miss is not checked for: the node is made on nothing and shows nothing.
  return target.addBitmap(find(picture.name), x, y, scale);
}

BitmapPtr BitmapCache::find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : it->second;
}

std::size_t BitmapCache::heldBytes() const {
  std::size_t total = 0;
  // A name may be held with a null bitmap, which adds no bytes.
  for (const auto& [name, bitmap] : entries_) total += bitmap ? bitmap->bytes() : 0;
  return total;
}

}  // namespace hideaway
