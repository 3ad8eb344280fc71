#pragma once
// The scenery subsystem, contents page.
//
//   bitmap_cache.h  BitmapCache: pictures drawn once by name, shown by shared bitmap nodes
//   cache_host.h    CacheHost: PreCache, CacheShit, CacheShitMIP, DeadCache as root operations
//   preloader.h     Preloader (ghettocache_1): fills the cache at start-up, then plays the root
//   loader.h        Loader and the table of the 21 loader classes (picture, offset, input)

namespace hideaway {

class Registry;

// Enters the preloader and the loader classes into the book's registry.
void registerScenery(Registry& r);

}  // namespace hideaway
