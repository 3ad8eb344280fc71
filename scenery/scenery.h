#pragma once
// The scenery subsystem, contents page.
//
//   cache_operations.h  CacheOperations: PreCache, CacheShit, CacheShitMIP, DeadCache on the
//                   root state's cachedData (the cache itself is runtime/bitmap_cache.h)
//   preloader.h     Preloader (ghettocache_1): fills the cache at start-up, then plays the root
//   loader.h        Loader and the table of the 21 loader classes (picture, offset, input)
//   tracker.h       Tracker and its definition (kind "tracker" of trackers.json): each tick, the frame of
//                   the strip's position in the band of the last turn (trackFrame)
//   static_piece.h  InputOffPiece (adjoiningpiece), LoopingPiece (loopingpiece, 2..290) and
//                   Follower (the bed's and the rug's followers: rest on frame 1); kinds
//                   inputOffPiece, loopingPiece and follower of trackers.json

namespace hideaway {

class Registry;

// Enters the preloader, the loaders, the trackers and the static pieces into the registry.
void registerScenery(Registry& r);

}  // namespace hideaway
