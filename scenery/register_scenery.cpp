#include "scenery/scenery.h"

#include "book/registry.h"
#include "scenery/loader.h"
#include "scenery/preloader.h"

namespace hideaway {

void registerScenery(Registry& r) {
  r.add<Preloader>("ghettocache_1");
  for (const LoaderSpec& spec : loaderTable()) {
    r.add(std::string(spec.className), Loader::needs(spec),
          [&spec](ClipRef self) { return std::make_unique<Loader>(self, spec); });
  }
}

}  // namespace hideaway
