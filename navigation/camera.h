#pragma once
// The camera clip `cam1`: it never moves itself. On every tick `moveWorld` eases the world
// strip `cam2` a fiftieth of the remaining way toward the root's `goX` and places the parallax
// layers at fixed multiples of the strip's x:
//
//   megatextloader, megatext   x * 1.25
//   titleText                  x * 1.5
//   credits                    x * 1.75
//   monster                    x * 2     (also 55 units higher off iPad, set once)
//
// No arrival test and no snap: the strip approaches the target without passing it, and a new
// target set between ticks takes effect on the next one.

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class Camera : public Behaviour {
 public:
  static Needs needs();
  explicit Camera(ClipRef self);

  static constexpr double kEase = 50;          // ticks' worth of the remaining distance
  static constexpr double kMonsterLift = 55;   // off iPad

 private:
  void setUp();
  void moveWorld();

  bool ready_ = false;
  ClipRef strip_, megatext_, loader_, title_, credits_, monster_;
  // The root's goX, bound once; a root without one leaves the strip heading for 0.
  int noTarget_ = 0;
  const int* goX_ = &noTarget_;
};

}  // namespace hideaway
