#include "navigation/navigation.h"

#include "book/registry.h"
#include "navigation/arrow_nest.h"
#include "navigation/camera.h"
#include "navigation/rewind_control.h"

namespace hideaway {

void registerNavigation(Registry& r) {
  r.add<Camera>("cam1_40");
  r.add<ArrowNest>("buttonnestwithrewindiphone_517");
  r.add<RewindControl>("rewindbutt_518");
}

}  // namespace hideaway
