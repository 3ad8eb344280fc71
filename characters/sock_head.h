#pragma once
// The child walker's sock head (sockxhead_454) and the confetti the ball's show throws.
//
//   SockHead (sockxhead_454), field `bow` (0 or 1; the ball's talk clip sets it to 1 to ask
//   for a bow)
//     frames 1, 40   bow = 0 (the only frames that clear it)
//     frame 197      bow 0: to "loop1" and play; bow 1: play on into the bow (198..340)
//     frame 340      to "loop1" and play
//   "loop1" lies at or before frame 40, so every pass of the loop clears a request that was
//   made during a bow: one bow per request, and two requests in one pass give one bow.
//
//   Confetti (confetti)
//     frame 1        stop: it rests until the ball's talk clip plays it, runs its burst once
//                    and wraps back to frame 1

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class SockHead : public Behaviour {
 public:
  static constexpr int kClear = 40;
  static constexpr int kBowTest = 197;
  static constexpr int kBowEnd = 340;
  static Needs needs();
  explicit SockHead(ClipRef self);

 private:
  int bow_ = 0;  // "bow"
};

class Confetti : public Behaviour {
 public:
  static Needs needs() { return {}; }
  explicit Confetti(ClipRef self);
};

}  // namespace hideaway
