#pragma once
// The mother herself, inside her intro clip (as its `mommy`): she walks in with footsteps, then
// idles. Her `head` holds her talk clip `mouth`; `charshadow.shadow` is her shadow (walkers.h).
//
//   frame 1                 input off for the walker and its children; plays on (the walk)
//   frames 25 53 76 89 103  the sound bank's footsteps plays
//   frame 209               go to "idle" and play (the idle loop, "idle"..209)

#include <array>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class MotherWalker : public Behaviour {
 public:
  static constexpr std::array<int, 5> kSteps = {25, 53, 76, 89, 103};
  static constexpr int kIdleEnd = 209;
  static Needs needs();
  explicit MotherWalker(ClipRef self);
};

}  // namespace hideaway
