#include "scenery/scenery.h"

#include "runtime/registry.h"
#include "scenery/loader.h"
#include "scenery/preloader.h"

namespace hideaway {

void registerScenery(Registry& r) {
  r.add<Preloader>("ghettocache_1");
  for (const LoaderDef& def : loaderTable()) {
    r.add(std::string(def.className), Loader::needs(def),
          [&def](ClipRef self) { return std::make_unique<Loader>(self, def); });
  }
}

}  // namespace hideaway
