/*
 * Forwards each call to the cache_ it owns, lending it the rasteriser when a picture may need
 * drawing; the two plain show calls differ only in scale.
 */
#include "scenery/cache_host.h"

namespace hideaway {

void CacheHost::PreCache(const Picture& picture) { cache_.preCache(picture, rasteriser_); }

void CacheHost::CacheShit(const Picture& picture, double x, double y, ClipRef target) {
  cache_.show(picture, x, y, target, 1.0);
}

void CacheHost::CacheShitMIP(const Picture& picture, double x, double y, ClipRef target) {
  cache_.show(picture, x, y, target, 2.0);
}

void CacheHost::DeadCache(const Picture& picture, double x, double y, ClipRef target) {
  PreCache(picture);
  CacheShit(picture, x, y, target);
}

}  // namespace hideaway
