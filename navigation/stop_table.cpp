/*
 * Reads the strip's target positions and names the root clips that the stops and arrows need.
 */
#include "navigation/stop_table.h"

#include "runtime/kind_params.h"

namespace hideaway {

namespace {
constexpr int kFar = 1000000;
}

StopTable readStopTable(KindParams& p) {
  StopTable t;
  t.targetX = p.wholes("stops", -kFar, kFar);
  // A single stop would leave nothing to pan between.
  if (t.targetX.size() < 2) p.fail("stops", "must list the strip's x at two stops or more");
  return t;
}

Needs stopTableNeeds() {
  Needs n;
  n.fromRoot = {"cam1.cam2", "forward", "rewind", "forward.butt", "rewind.butt",
                "rewindbutt.buttRewind"};
  return n;
}

}  // namespace hideaway
