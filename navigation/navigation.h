#pragma once
// The navigation subsystem: page stops, the arrow controls and the camera.
//
//   stop_table.h      StopTable: the stops' x, as the camera's behaviour in the content
//                     defines them, and what the stops need of the book
//   page_stops.h      PageStops: go(N), goForward, goBack, goRewind (one in each arrow nest
//                     and in the rewind control, which listen to their own buttons); a turn
//                     announces the stop entered and left
//   stop_rules.h      StopRule: a clip's own "onStop" rules, which any kind's behaviour object
//                     may hold, and the listener that acts on the stops' news by them
//   arrow_nest.h      ArrowNest: the forward and back arrows' entrance and exit runs, which
//                     also send the rewind control "in" and "out"
//   rewind_control.h  RewindControl: rests at the end of each of its runs
//   camera.h          Camera (the content's kind "camera"): eases the world strip toward
//                     goX, places the parallax layers

namespace hideaway {

class Registry;

// Enters the kinds "camera", "arrowNest" and "rewindControl" and the key "onStop" of every kind
// into the registry.
void registerNavigation(Registry& r);

}  // namespace hideaway
