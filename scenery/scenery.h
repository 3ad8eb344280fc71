#pragma once
// The scenery subsystem, contents page.
//
//   cache_operations.h  CacheOperations: PreCache, CacheShit, CacheShitMIP, DeadCache on the
//                   root state's cachedData (the cache itself is runtime/bitmap_cache.h)
//   preloader.h     Preloader (ghettocache_1): fills the cache at start-up, then plays the root
//   loader.h        Loader and the table of the 21 loader classes (picture, offset, input)

namespace hideaway {

class Registry;

// Enters the preloader and the loader classes into the book's registry.
void registerScenery(Registry& r);

}  // namespace hideaway
