#pragma once
// Static scenery pieces: two that switch their input off, so that touches reach what lies
// behind them, and the followers that rest until a reveal drive sends them to a frame.

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

// The adjoining piece: frame 1 switches input off for itself and its children, and stops.
class InputOffPiece : public Behaviour {
 public:
  static Needs needs() { return {}; }
  explicit InputOffPiece(ClipRef self);
};

// The looping piece: frame 1 switches input off and plays on; frame 291 goes to frame 2 and
// plays. It shows frame 1 once, then frames 2..290 over and over, 289 ticks a round.
class LoopingPiece : public Behaviour {
 public:
  static constexpr int kLoopFirst = 2;
  static constexpr int kLoopEnd = 291;  // entered, it lands on kLoopFirst at once
  static Needs needs();
  explicit LoopingPiece(ClipRef self);
};

// A follower of a reveal nest (the bed's and the rug's): frame 1 stops, so that it rests
// there until the nest's drive sends it to the nest's frame.
class Follower : public Behaviour {
 public:
  static Needs needs() { return {}; }
  explicit Follower(ClipRef self);
};

}  // namespace hideaway
