#pragma once
// The cuckoo clock on the wall of the stop 7 room. It rests on frame 2; a tap opens its door
// and the bird pops out, calling once on each pass of its beak.
//
//   Cuckoo (panel2cuckoo_77)          frame 1    listen for a tap on button1; play on
//                                     frame 2    stop (resting)
//                                     tap        on frame 2: play (the reaction, 3..271)
//                                     frame 3    the sound bank's cuckoo to "talk01" and play
//                                     frame 272  go to 2 and stop
//   CuckooBeak (panel2cuckoobeak_92)  frame 38   the sound bank's cuckoo02 to "talk01" and
//                                                play; the beak loops, so every pass calls

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class Cuckoo : public Behaviour {
 public:
  static constexpr int kRest = 2;
  static constexpr int kVoice = 3;
  static constexpr int kBack = 272;
  static Needs needs();
  explicit Cuckoo(ClipRef self);
  void button1Click(const InputEvent& e);
};

class CuckooBeak : public Behaviour {
 public:
  static constexpr int kCall = 38;
  static Needs needs();
  explicit CuckooBeak(ClipRef self);
};

}  // namespace hideaway
