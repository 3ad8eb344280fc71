#include "scenery/scenery.h"

#include "book/registry.h"

namespace hideaway {

void registerScenery(Registry& r) { (void)r; }

}  // namespace hideaway
