#pragma once
// The fish in its round bowl. The fish swims its idle loop (frames 2..518); a tap sends it to
// the front of the bowl to talk.
//
//   FishBowl (fishbowlnest_377)  frame 1    listen for a tap on button1
//                                tap        fish below frame 520: fish to "talk" and play
//   Fish (fishinbowl_378)        frame 1    input off for the fish and its children
//                                frame 519  go to 2 and play (the idle loop)
//                                frame 555  fishmouth to "talk" and play (its talk clip)
//                                frame 768  go to 2 and play (back to the idle loop)

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class FishBowl : public Behaviour {
 public:
  static constexpr int kTalkFrom = 520;  // the fish at or past this frame is talking
  static Needs needs();
  explicit FishBowl(ClipRef self);
  void button1Click(const InputEvent& e);
};

class Fish : public Behaviour {
 public:
  static constexpr int kIdleFirst = 2;
  static constexpr int kIdleEnd = 519;  // entered, it lands on kIdleFirst at once
  static constexpr int kMouth = 555;
  static constexpr int kTalkEnd = 768;
  static Needs needs();
  explicit Fish(ClipRef self);
};

}  // namespace hideaway
