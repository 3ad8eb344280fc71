#pragma once
// The rewind control `rewindbutt` (button `buttRewind`). The arrow nests send it "in" and
// "out"; each run comes to rest by itself on its last frame:
//
//   frame 1          listen to presses on `buttRewind` (goRewind); stop: at rest before any
//                    arrow moved
//   "in" .. "out"-1  the "in" run (an arrow came in: the control goes away); stops on "out"-1
//   "out" .. last    the "out" run (an arrow went out: the control comes into view); stops on
//                    the last frame

#include "navigation/page_stops.h"
#include "runtime/runtime.h"

namespace hideaway {

class RewindControl : public Behaviour {
 public:
  static Needs needs();
  explicit RewindControl(ClipRef self);

  void pressed(const InputEvent& e);  // goRewind

 private:
  PageStops stops_;
};

}  // namespace hideaway
