#pragma once
// The child walker (in the monster ball nest, as its `monster`) and the shadow under the feet
// of both walkers (the mother walker: mother_walker.h). From its creation a walker walks.
//
//   ChildWalker (childwalker)
//     frame 1                 input off for the clip and its children; to "idle" and play
//     frames 209 297 409      to "idle" and play: the sections "idle", "hop01" (sent there by
//                             the ball's talk clip) and "hop02" end on these frames
//   WalkerShadow (walkershadow), the shadow `charshadow.shadow` of a walker
//     frames 1, 2             nothing
//     frame 3                 installs trackShadow; stop
//     every tick after        trackShadow: to the frame its grandparent (the walker) stands
//                             on, and stop there, so the shadow steps with the feet

#include <array>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class ChildWalker : public Behaviour {
 public:
  static constexpr std::array<int, 3> kSectionEnds = {209, 297, 409};  // idle, hop01, hop02
  static Needs needs();
  explicit ChildWalker(ClipRef self);
};

class WalkerShadow : public Behaviour {
 public:
  static constexpr int kSetUp = 3;
  static Needs needs();
  explicit WalkerShadow(ClipRef self);
  void trackShadow();

 private:
  ClipRef walker_;  // the grandparent, bound on frame kSetUp
};

}  // namespace hideaway
