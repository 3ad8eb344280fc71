#pragma once
// The mother herself, inside her intro clip: she walks in and then idles. Her footsteps and
// her shadow's tracking are still to come; the clip already carries `head` (whose `mouth` is
// her talk clip) and `charshadow`.
//
//   frame 1    input off for the walker and its children; plays on (the walk)
//   frame 209  go to "idle" and play (the idle loop)

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class MotherWalker : public Behaviour {
 public:
  static constexpr int kIdleEnd = 209;
  static Needs needs();
  explicit MotherWalker(ClipRef self);
};

}  // namespace hideaway
