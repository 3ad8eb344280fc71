#pragma once
// Scenery trackers: clips in the world strip whose frame is chosen on every tick from where
// they stand in the camera rig and from the direction of the last page turn, so that the house
// seems to turn in depth as the reader pans.
//
//   frames       back band (after a turn toward stop 1)   forward band (toward stop 10)
//   standard     2..120, rising as the strip moves right   121..240, rising as it moves left
//   fine         2..480                                    481..960
//
// One slice of rig positions per frame: divvy units wide (root divvy, 15; fine: 15 / 4).

#include <string_view>

#include "runtime/kind_params.h"
#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

struct RootState;

enum class TrackerKind { Standard, Fine };

// What a tracker does on its frame 1 besides tracking.
enum class TrackerStep {
  None,
  InputOff,      // after starting the handler: input off for itself and its children
  FirstMother,   // first: mummy = 1
  SecondMother,  // first: mummy = 2
  BedInputOff,   // first: input off for bedfront, bedtop and bedback and their children
  RugMask,       // first: rugmask becomes the mask of rug.rug
};

// A tracker's definition: the "behaviour" object {"kind": "tracker", ...} of its class in
// content/trackers.json (tools/make_trackers.py writes it).
struct TrackerDef {
  TrackerKind kind = TrackerKind::Standard;  // "fine": true for the fine bands
  TrackerStep step = TrackerStep::None;      // "step": inputOff | firstMother | secondMother |
                                             // bedInputOff | rugMask
};

// Reads a "tracker" behaviour object; a wrong value stops the load naming it.
TrackerDef readTracker(KindParams& p);

class Tracker : public Behaviour {
 public:
  static Needs needs(const TrackerDef& def);
  Tracker(ClipRef self, const TrackerDef& def);

  // The per-tick handler: goes to the frame of the strip's present x in the band of the last
  // turn and stops there; does nothing while the last turn has no direction (newx == oldx).
  void trackFrame();

  static int frameCount(TrackerKind kind) { return kind == TrackerKind::Fine ? 960 : 240; }

 private:
  void setUp();
  void firstStep();

  const TrackerDef def_;
  RootState* state_ = nullptr;
  ClipRef strip_;        // the parent, whose x is the pan offset
  int frames_ = 240;     // N: the last frame of the forward band
  int backLast_ = 120;   // the last frame of the back band
  double divvy_ = 0;     // "divvy": slice width in units
  double shifter_ = 0;   // "shifter": own x / divvy + 60 (fine: + 240)
  int fullframe_ = 0;    // "fullframe": the frame last chosen; 0 until the first tick
  int mummy_ = 0;        // "mummy" (mother holders only): 1 first, 2 second
};

}  // namespace hideaway
