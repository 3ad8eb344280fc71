#pragma once
// The bitmap cache's operations under the root's names (PreCache, CacheShit, ...). They act on
// the root state's cachedData; callers hand over the picture itself (from
// stage().book().pictures) and the cache keys it by its name.

#include "runtime/runtime.h"

namespace hideaway {

class CacheOperations {
 public:
  CacheOperations(BitmapCache& cache, Rasteriser& rasteriser)
      : cache_(cache), rasteriser_(rasteriser) {}

  // Draws the picture into the cache unless its name is held already.
  void PreCache(const Picture& picture);
  // Shows the cached bitmap at (x, y) in `target`, top-most, scale 1; empty on a miss.
  void CacheShit(const Picture& picture, double x, double y, ClipRef target);
  // As CacheShit at scale 2; the offset is not scaled.
  void CacheShitMIP(const Picture& picture, double x, double y, ClipRef target);
  // PreCache, then CacheShit: the picture is drawn on its first show.
  void DeadCache(const Picture& picture, double x, double y, ClipRef target);

 private:
  BitmapCache& cache_;
  Rasteriser& rasteriser_;
};

}  // namespace hideaway
