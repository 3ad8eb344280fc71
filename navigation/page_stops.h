#pragma once
// The ten page stops and the forward, back and rewind presses. The arrows and the rewind
// control each hold one PageStops and call it from their own press listeners; the stops keep
// the root state's setNow, blopper, goX, newx and oldx in step.

#include <array>

#include "runtime/runtime.h"

namespace hideaway {

struct RootState;

class PageStops {
 public:
  // Acts on the root of `stage` and its root state; does nothing on a root without one.
  explicit PageStops(Stage& stage) : stage_(stage) {}

  void go(int stop);  // go01 .. go10: makes stop 1..10 current
  void goForward();
  void goBack();
  void goRewind();

 private:
  // The clips the stops address, by path from the root.
  enum Target {
    kStrip, kMonster, kForward, kRewind, kMommy1, kMommy2, kDoorHead, kDoorHeadHead,
    kPaper, kPaperMonster, kPaperMonsterHead, kEye1, kEye2, kTargets
  };
  RootState* state();
  ClipRef at(Target t);
  void play(std::initializer_list<Target> group);
  void halt(std::initializer_list<Target> group);
  void sideEffects(int stop, double x);

  Stage& stage_;
  RootState* state_ = nullptr;  // bound on first use
  // Found on first use; found again only if the content has replaced the clip since.
  std::array<ClipRef, kTargets> clips_{};
};

// What the root's class must hold for the page stops (paths from the root): navigation
// requires it of the root's class, and the book checks it at load.
Needs pageStopNeeds();

}  // namespace hideaway
