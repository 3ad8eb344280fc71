#pragma once
// Clips that must not take touches, so that taps and drags reach what lies behind them.
//
//   InputOffClip (chairmonsternest_269, panel4monster1_155, the cat's body catbodybreathe_182)
//                 frame 1    input off for the clip and its children; plays on

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

// Input off for `clip` itself and for its children.
void inputOff(ClipRef clip);

class InputOffClip : public Behaviour {
 public:
  // What the clip holds that others reach (the chair monster's head, a drawer monster's mouth).
  static Needs needs(std::initializer_list<const char*> children);
  explicit InputOffClip(ClipRef self);
};

}  // namespace hideaway
