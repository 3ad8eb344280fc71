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
  for (const TrackerDef& def : trackerTable()) {
    r.add(std::string(def.className), Tracker::needs(def),
          [&def](ClipRef self) { return std::make_unique<Tracker>(self, def); });
  }
  r.add<InputOffPiece>("adjoiningpiece");
  r.add<LoopingPiece>("loopingpiece");
  for (const char* follower : {"bedbackfollower", "bedfrontfollower", "bedtopfollower",
                               "bedmonsterfollower", "rugshadefollower"})
    r.add<Follower>(follower);
}

}  // namespace hideaway
