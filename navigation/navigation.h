#pragma once
// The navigation subsystem: page stops, the arrow controls and the camera.
//
//   page_stops.h      PageStops: go01..go10, goForward, goBack, goRewind (one in each arrow
//                     nest and in the rewind control, which listen to their own buttons),
//                     and pageStopNeeds(), what the root's class must hold for them
//   arrow_nest.h      ArrowNest: the forward and back arrows' entrance and exit runs, which
//                     also send the rewind control "in" and "out"
//   rewind_control.h  RewindControl: rests at the end of each of its runs
//   camera.h          Camera: eases the world strip toward goX, places the parallax layers

namespace hideaway {

class Registry;

// Enters cam1_40, buttonnestwithrewindiphone_517 and rewindbutt_518 into the registry.
void registerNavigation(Registry& r);

}  // namespace hideaway
