#pragma once
// The navigation subsystem: page stops, the arrow controls and the camera.
//
//   stop_table.h      StopTable: the stops' x and the stop-entered rules, as the camera's
//                     behaviour in the content defines them, and what they need of the book
//   page_stops.h      PageStops: go(N), goForward, goBack, goRewind (one in each arrow nest
//                     and in the rewind control, which listen to their own buttons)
//   arrow_nest.h      ArrowNest: the forward and back arrows' entrance and exit runs, which
//                     also send the rewind control "in" and "out"
//   rewind_control.h  RewindControl: rests at the end of each of its runs
//   camera.h          Camera (the content's kind "camera"): eases the world strip toward
//                     goX, places the parallax layers

namespace hideaway {

class Registry;

// Enters the kind "camera", buttonnestwithrewindiphone_517 and rewindbutt_518 into the registry.
void registerNavigation(Registry& r);

}  // namespace hideaway
