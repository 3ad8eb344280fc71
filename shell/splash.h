#pragma once
// The splash clip (`splashnest_2`): on its frame 1 it rests on the picture of the device
// class, frame 2 iPad, 3 iPod, 4 iPhone 5. It runs after the root's frame 1 has set the flags.

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class Splash : public Behaviour {
 public:
  static constexpr int kIPadFrame = 2, kIPodFrame = 3, kIPhone5Frame = 4;
  static Needs needs();
  explicit Splash(ClipRef self);

 private:
  void choose();
};

}  // namespace hideaway
