#pragma once
// The arrow nest: the forward and the back arrow (root children `forward` and `rewind`).
//
//   frame 1        listen to presses on `butt` (forward: goForward, rewind: goBack); stop:
//                  at rest, away
//   "in" (2)       send the root's `rewindbutt` to "in" and play it; play on (entrance run)
//   "out" - 1 (30) stop: shown
//   "out" (31)     send the root's `rewindbutt` to "out" and play it; play on (exit run),
//                  which wraps to frame 1 after the last frame and rests there
//
// So every entrance of either arrow sends the rewind control "in", every exit "out".

#include <string_view>

#include "navigation/page_stops.h"
#include "runtime/runtime.h"

namespace hideaway {

class ArrowNest : public Behaviour {
 public:
  static Needs needs();
  explicit ArrowNest(ClipRef self);

  // The press on `butt`: the root child `forward` turns forward, the other arrow back.
  void pressed(const InputEvent& e);

 private:
  void sendRewindControl(std::string_view label);

  PageStops stops_;

  // The root's `rewindbutt`, found on first use (presses send arrows in and out).
  ClipRef rewindControl_;
};

}  // namespace hideaway
