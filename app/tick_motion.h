#pragma once
// Positions between ticks, for drawing only: what the last tick moved is placed `between` of
// the way from where the tick before left it, so pans move at the display's rate while the book
// runs at its own. What an event moved since the tick stands where it is. Shared by the
// window's drawer and the web page's draw list; no SDL.

#include <cstdint>
#include <unordered_map>

#include "runtime/runtime.h"

namespace hideaway {

class TickMotion {
 public:
  TickMotion() { tracks_.reserve(1024); }
  // A frame of the stage at `tick`, `between` (0..1) of the way from the tick before to it.
  void beginFrame(long tick, double between);
  // The clip's own matrix, its position placed between the last two ticks.
  Affine matrixOf(const Clip& c);
  // The same times its ancestors'.
  Affine worldOf(const Stage& stage, const Clip& c);
  double between() const { return between_; }

 private:
  // Where a node stood at the last two ticks.
  struct Track {
    long tick = -1;
    double fromX = 0, fromY = 0, x = 0, y = 0;
  };
  std::unordered_map<std::uint64_t, Track> tracks_;
  long tick_ = 0;
  double between_ = 1;
  long frames_ = 0;
};

}  // namespace hideaway
