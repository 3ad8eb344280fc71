#pragma once
// The arrow nest: the forward and the back arrow (root children `forward` and `rewind`).
//
//   frame 1        stop: at rest, away
//   "in" (2)       send the root's `rewindbutt` to "in" and play it; play on (entrance run)
//   "out" - 1 (30) stop: shown
//   "out" (31)     send the root's `rewindbutt` to "out" and play it; play on (exit run),
//                  which wraps to frame 1 after the last frame and rests there
//
// So every entrance of either arrow sends the rewind control "in", every exit "out".

#include <string_view>

#include "book/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class ArrowNest : public Behaviour {
 public:
  static Needs needs();
  explicit ArrowNest(ClipRef self);

 private:
  void sendRewindControl(std::string_view label);

  // The root's `rewindbutt`, found on first use (presses send arrows in and out).
  ClipRef rewindControl_;
};

}  // namespace hideaway
