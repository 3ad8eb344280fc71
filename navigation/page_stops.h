#pragma once
// The ten page stops and the forward, back and rewind presses: operations of the root clip.
// The root's behaviour owns one PageStops and calls it from its press handlers.

#include <array>

#include "book/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class PageStops {
 public:
  // `root` is the root's behaviour; it must already show the fields setNow, blopper, goX
  // (integers), newx and oldx (reals), which the stops keep in step.
  explicit PageStops(Behaviour& root);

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
  bool bind();
  ClipRef at(Target t);
  void play(std::initializer_list<Target> group);
  void halt(std::initializer_list<Target> group);
  void sideEffects(int stop, double x);

  Behaviour& root_;
  // Root fields, bound on first use (the root shows them once its constructor has run).
  int* setNow_ = nullptr;
  int* blopper_ = nullptr;
  int* goX_ = nullptr;
  double* newx_ = nullptr;
  double* oldx_ = nullptr;
  // Found on first use; found again only if the content has replaced the clip since.
  std::array<ClipRef, kTargets> clips_{};
};

// What the root's class must hold for the page stops (paths from the root), for the root
// behaviour's needs(): checked when the book loads.
Needs pageStopNeeds();

}  // namespace hideaway
