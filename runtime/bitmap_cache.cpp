#include "runtime/bitmap_cache.h"

namespace hideaway {

void BitmapCache::preCache(const Picture& picture, Rasteriser& rasteriser) {
  if (entries_.find(picture.name) != entries_.end()) return;
  entries_.emplace(picture.name, rasteriser.draw(picture, 1.0));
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
  for (const auto& [name, bitmap] : entries_) total += bitmap ? bitmap->bytes() : 0;
  return total;
}

}  // namespace hideaway
