#include "scenery/scenery.h"

#include "runtime/kind_params.h"
#include "runtime/registry.h"
#include "scenery/loader.h"
#include "scenery/preloader.h"
#include "scenery/static_piece.h"
#include "scenery/tracker.h"

namespace hideaway {

void registerScenery(Registry& r) {
  // The start-up gate is content (shell.json): the root's preloader, with its pictures.
  r.addKind("preloader", [](KindParams& p) {
    auto def = std::make_shared<const PreloaderDef>(readPreloader(p));
    return Registry::Bound{Preloader::needs(*def), [def](ClipRef self) {
                             return std::make_unique<Preloader>(self, def);
                           }};
  });
  r.addKind("loader", [](KindParams& p) {
    auto def = std::make_shared<const LoaderDef>(readLoader("", p));
    return Registry::Bound{Loader::needs(*def),
                           [def](ClipRef self) { return std::make_unique<Loader>(self, *def); }};
  });
  // The trackers are content (trackers.json).
  r.addKind("tracker", [](KindParams& p) {
    const TrackerDef def = readTracker(p);
    return Registry::Bound{Tracker::needs(def),
                           [def](ClipRef self) { return std::make_unique<Tracker>(self, def); }};
  });
  // The static pieces and the followers are content (trackers.json): kinds without parameters.
  r.addKind<InputOffPiece>("inputOffPiece");
  r.addKind<LoopingPiece>("loopingPiece");
  r.addKind<Follower>("follower");
}

}  // namespace hideaway
