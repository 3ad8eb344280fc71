#pragma once
// CacheHost: the bitmap cache as operations of the root clip. The root's behaviour derives
// from it; any clip reaches it with `root().as<CacheHost>()`. Callers hand over the picture
// itself (from stage().book().pictures); the cache keys it by its name.

#include "runtime/runtime.h"
#include "scenery/bitmap_cache.h"

namespace hideaway {

class CacheHost {
 public:
  explicit CacheHost(Rasteriser& rasteriser) : rasteriser_(rasteriser) {}
  virtual ~CacheHost() = default;
  CacheHost(const CacheHost&) = delete;
  CacheHost& operator=(const CacheHost&) = delete;

  // Draws the picture into the cache unless its name is held already.
  void PreCache(const Picture& picture);
  // Shows the cached bitmap at (x, y) in `target`, top-most, scale 1; empty on a miss.
  void CacheShit(const Picture& picture, double x, double y, ClipRef target);
  // As CacheShit at scale 2; the offset is not scaled.
  void CacheShitMIP(const Picture& picture, double x, double y, ClipRef target);
  // PreCache, then CacheShit: the picture is drawn on its first show.
  void DeadCache(const Picture& picture, double x, double y, ClipRef target);

  const BitmapCache& cachedData() const { return cache_; }

 protected:
  // The root's frame 1 starts the run with a new, empty cache.
  void resetCache() { cache_ = BitmapCache{}; }

 private:
  Rasteriser& rasteriser_;
  BitmapCache cache_;
};

}  // namespace hideaway
