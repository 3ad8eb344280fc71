#include "navigation/navigation.h"

#include "navigation/arrow_nest.h"
#include "navigation/camera.h"
#include "navigation/page_stops.h"
#include "navigation/rewind_control.h"
#include "runtime/kind_params.h"
#include "runtime/registry.h"

namespace hideaway {

void registerNavigation(Registry& r) {
  // The camera carries the book's page stops: their x, their count and the stop-entered rules,
  // whose clips and labels are its needs from the root.
  r.addKind("camera", [](KindParams& p) {
    Needs n = Camera::needs();
    n.merge(stopTableNeeds(readStopTable(p)));
    return Registry::Bound{n, [](ClipRef self) { return std::make_unique<Camera>(self); }};
  });
  r.add<ArrowNest>("buttonnestwithrewindiphone_517");
  r.add<RewindControl>("rewindbutt_518");
}

}  // namespace hideaway
