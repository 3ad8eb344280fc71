#include "navigation/navigation.h"

#include "runtime/registry.h"
#include "navigation/arrow_nest.h"
#include "navigation/camera.h"
#include "navigation/page_stops.h"
#include "navigation/rewind_control.h"

namespace hideaway {

void registerNavigation(Registry& r) {
  r.add<Camera>("cam1_40");
  r.add<ArrowNest>("buttonnestwithrewindiphone_517");
  r.add<RewindControl>("rewindbutt_518");
  // The page stops reach their clips by path from the root.
  r.require("hideaway_root", pageStopNeeds());
}

}  // namespace hideaway
