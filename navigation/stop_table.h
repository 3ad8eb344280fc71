#pragma once
// The page stops as the content defines them (the camera's "behaviour"): the world strip's
// target x at each stop, and the stop-entered rules: what each stop does to clips of the book
// on entering it, in the order written.
//
//   "stops": [x1, x2, ...]   the strip's x at stop 1, 2, ... (the count is the list's length)
//   "onStop": [{"stop": N, "clip": PATH from the root, "do": ACT, "label": L,
//               "when": {"stripBelow": X} | {"stripAbove": X}}, ...]
//
// ACT: play, stop, gotoAndStop (to `label`), playIfResting (play from frame 1 only), reset (to
// frame 1 and stop). `when` tests the strip's x where it stands at the press, strictly. The
// arrows' own rules come after a stop's rules and are written in stop indices, not here: stop 1
// sends the back arrow out, stop 2 brings it in, the stop before the last brings the forward
// arrow in and the last stop sends it out.

#include <string>
#include <vector>

#include "runtime/registry.h"

namespace hideaway {

struct StopRule {
  enum class Act { Play, Stop, GotoAndStop, PlayIfResting, Reset };
  enum class When { Always, StripBelow, StripAbove };
  int stop = 1;
  std::string clip;  // a path from the root
  Act act = Act::Play;
  std::string label;  // gotoAndStop
  When when = When::Always;
  double x = 0;
  bool holds(double stripX) const {
    return when == When::Always || (when == When::StripBelow ? stripX < x : stripX > x);
  }
};

struct StopTable {
  std::vector<int> targetX;  // stop N's at N - 1
  std::vector<StopRule> rules;
  int count() const { return static_cast<int>(targetX.size()); }
};

// Throws ContentError naming the key.
StopTable readStopTable(KindParams& p);
// The clips and labels its rules and the arrows reach, from the root.
Needs stopTableNeeds(const StopTable& table);

}  // namespace hideaway
