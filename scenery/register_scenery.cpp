#include "scenery/scenery.h"

#include "runtime/kind_params.h"
#include "runtime/registry.h"
#include "scenery/loader.h"
#include "scenery/preloader.h"
#include "scenery/static_piece.h"
#include "scenery/tracker.h"

namespace hideaway {

void registerScenery(Registry& r) {
  r.add<Preloader>("ghettocache_1");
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
  r.add<InputOffPiece>("adjoiningpiece");
  r.add<LoopingPiece>("loopingpiece");
  for (const char* follower : {"bedbackfollower", "bedfrontfollower", "bedtopfollower",
                               "bedmonsterfollower", "rugshadefollower"})
    r.add<Follower>(follower);
}

}  // namespace hideaway
