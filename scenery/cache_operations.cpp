/*
 * Keeps only references to a cache and a rasteriser, so an object made for a single call still
 * leaves its drawings in the caller's cache; both must outlive it.
 */
#include "scenery/cache_operations.h"

namespace hideaway {

void CacheOperations::PreCache(const Picture& picture) { cache_.preCache(picture, rasteriser_); }

void CacheOperations::CacheShit(const Picture& picture, double x, double y, ClipRef target) {
  cache_.show(picture, x, y, target, 1.0);
}

void CacheOperations::CacheShitMIP(const Picture& picture, double x, double y, ClipRef target) {
  cache_.show(picture, x, y, target, 2.0);
}

void CacheOperations::DeadCache(const Picture& picture, double x, double y, ClipRef target) {
  PreCache(picture);
  CacheShit(picture, x, y, target);
}

}  // namespace hideaway
