#pragma once
// The ten page stops and the forward, back and rewind presses: operations of the root clip.
// The root's behaviour owns one PageStops and calls it from its press handlers.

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
  Behaviour& root_;
};

}  // namespace hideaway
