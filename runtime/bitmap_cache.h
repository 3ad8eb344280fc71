#pragma once
// BitmapCache: pictures drawn once into transparent bitmaps, kept by picture name, and shown
// by any number of bitmap nodes that share the drawn pixels.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clip_ref.h"
#include "runtime/draw_ahead.h"
#include "runtime/media.h"

namespace hideaway {

class BitmapCache {
 public:
  // Draws `picture` at scale 1 into a new bitmap and keeps it under the picture's name;
  // a name already held is left alone (no second draw, the first bitmap stays).
  // A picture drawn ahead (drawAhead) is taken as it stands, or waited for while it is being
  // drawn; either way the draw counts once, on `rasteriser`, here.
  void preCache(const Picture& picture, Rasteriser& rasteriser);

  // Starts drawing `pictures` at scale 1, in this order, on a thread of its own, so that their
  // preCache later finds them drawn (the bitmaps are the same pixels). It adds no entry and
  // counts no draw: a picture exists here only once preCache asked for it, and one never asked
  // for is dropped with the cache. Names already held are skipped. The pictures must outlive
  // the cache; the thread goes with the cache, or once every picture was taken. Nothing is
  // drawn ahead for a `rasteriser` that only measures (its preCache draws nothing).
  void drawAhead(const std::vector<const Picture*>& pictures, const Rasteriser& rasteriser);

  // Appends to `target` a top-most node on the bitmap held for `picture`, at (x, y) in the
  // target's coordinates, scaled. A name never cached gives an empty node, and no error.
  ClipRef show(const Picture& picture, double x, double y, ClipRef target,
               double scale = 1.0) const;

  // The bitmap held under `name`, or null.
  BitmapPtr find(std::string_view name) const;
  std::size_t size() const { return entries_.size(); }
  // Pixel bytes of the held bitmaps, each counted once.
  std::size_t heldBytes() const;

 private:
  // Entries are only ever added; the cache owns the bitmaps for the rest of the run.
  std::map<std::string, BitmapPtr, std::less<>> entries_;
  std::unique_ptr<DrawAhead> ahead_;  // null when nothing is drawn ahead
};

}  // namespace hideaway
