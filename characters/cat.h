#pragma once
// The cat on the floor of the stop 7 room. It rests on frame 2; a tap raises its head, and its
// mouth says one of its three lines.
//
//   Cat (cat_181)                 frame 1    listen for a tap on button1; play on
//                                 frame 2    stop (resting)
//                                 tap        on frame 2: play (the reaction, frames 3..215)
//                                 frame 7    cathead to "raise" and play
//                                 frame 216  go to 2 and stop
//   CatHead (catheadkabuki_186)   frame 1    input off for the head and its children; stop
//                                 frame 8    play head, head2 and head.mouth (the talk clip,
//                                            which draws its line and moves head2.mouth along)
//   The cat's body (catbodybreathe_182) is an InputOffClip (input_off.h).

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class Cat : public Behaviour {
 public:
  static constexpr int kRest = 2;
  static constexpr int kRaise = 7;
  static constexpr int kBack = 216;
  static Needs needs();
  explicit Cat(ClipRef self);
  void button1Click(const InputEvent& e);
};

class CatHead : public Behaviour {
 public:
  static constexpr int kTalk = 8;
  static Needs needs();
  explicit CatHead(ClipRef self);
};

}  // namespace hideaway
