#pragma once
// The monster that peeks over the bottom edge of the title page. It rests on frame 1; a tap
// makes it wiggle and giggle once, and a tap during the wiggle does nothing.
//
//   TitleMonster (titlemonster)   frame 1    listen for a tap on button1; stop (resting)
//                                 tap        on frame 1: play (the wiggle, 2..kEnd)
//                                 frame kEnd go to 1 and stop

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class TitleMonster : public Behaviour {
 public:
  static constexpr int kRest = 1;
  static constexpr int kEnd = 30;
  static Needs needs();
  explicit TitleMonster(ClipRef self);
  void button1Click(const InputEvent& e);
};

}  // namespace hideaway
