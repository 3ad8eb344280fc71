#pragma once
// The two monsters that rest until their furniture is all but open: the flowerpot monster and
// the bunny under the rug. Each reveal sends its monster to frame 2 and plays it when it
// reaches its frame 100; the monster then loops while its nest stands at kShown or more, hides
// (its "close" section) once the nest falls below, and wraps to frame 1, which stops it.
//
//   FlowerpotMonster (panel8monster1main_331), parent the flowerpot nest
//     frame 1                input off for the clip and its children; stop
//     frames 16..146, even   parent below kShown: to "close" and play
//     frame 148              to "loop" and play
//   Bunny (panel8monster2_312), parent the rug nest
//     frame 1                stop
//     frames 15..121, odd    parent below kShown: to "close" and play
//     frame 123              parent below kShown: to "close" and play; else to "loop" and play
//
// "loop" lies inside the band of test frames, "close" after the last one.

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class FlowerpotMonster : public Behaviour {
 public:
  static constexpr int kShown = 90;
  static constexpr int kLoopEnd = 148;
  static Needs needs();
  explicit FlowerpotMonster(ClipRef self);
};

class Bunny : public Behaviour {
 public:
  static constexpr int kShown = 90;
  static constexpr int kLoopEnd = 123;
  static Needs needs();
  explicit Bunny(ClipRef self);
};

}  // namespace hideaway
