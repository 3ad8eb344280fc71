#pragma once
// The page stops as the content defines them (the camera's "behaviour"): the world strip's
// target x at each stop, whose count is the book's number of stops.
//
//   "stops": [x1, x2, ...]   the strip's x at stop 1, 2, ... (the count is the list's length)
//
// What a stop does to clips of the book is not here: each clip that reacts holds its own rules
// (stop_rules.h), and hears the page stops' news. The arrows' own rules are written in stop
// indices (page_stops.h): stop 1 sends the back arrow out, stop 2 brings it in, the stop before
// the last brings the forward arrow in and the last stop sends it out.

#include <vector>

#include "runtime/registry.h"

namespace hideaway {

struct StopTable {
  std::vector<int> targetX;  // stop N's at N - 1
  int count() const { return static_cast<int>(targetX.size()); }
};

// Throws ContentError naming the key.
StopTable readStopTable(KindParams& p);
// The clips the page stops and the arrows reach from the root.
Needs stopTableNeeds();

}  // namespace hideaway
