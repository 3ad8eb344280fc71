#pragma once
// The mother intro clip: the mother waits, hidden, until the camera stands near her page, then
// walks in and stays; a tap makes her say one of her two lines. Two instances, each the child
// `mommy` of a mother holder, whose `mummy` (1 or 2) tells her which one she is. The page stops
// play her on arrival and send her back to frame 1 once the reader has moved two pages away.
//
//   frame 1    listen for a tap on button1; hide; stop
//   frame 25   x = the strip's x (cam1.cam2):
//                mummy 1: unless -900 < x < -700, go to "hold" and play
//                mummy 2: unless x < -9500, go to "hold" and play
//                (so she loops "hold"..25 until the camera is near her stop)
//   frame 30   show (she walks in: frames 26..130)
//   frame 130  show; stop (she stands)
//   tap        while shown and mommy.head.mouth on frame 300 or less (its idle loop):
//              draw 1 or 2; mummy 1 says "talk01" or "talk02", any other "talk03" or "talk04"

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class MotherIntro : public Behaviour {
 public:
  static constexpr int kTest = 25;
  static constexpr int kShow = 30;
  static constexpr int kStand = 130;
  static constexpr int kMouthIdleLast = 300;
  static Needs needs();
  explicit MotherIntro(ClipRef self);
  void button1Click(const InputEvent& e);

 private:
  void setUp();
  void testCamera();
  int mummy() const { return mummy_ ? *mummy_ : 0; }

  const int* mummy_ = nullptr;  // the holder's "mummy", bound on frame 1
};

}  // namespace hideaway
