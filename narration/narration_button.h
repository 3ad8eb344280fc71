#pragma once
// A page's narration button (`sound01`..`sound09` in cam1.megatext, class narrbutton) with
// its child button `butt`. Its looks: frame 1 not yet played, 3 playing, 2 played; only
// frame 1 has a script.
//
//   frame 1        attach playNarration to the press of `butt`; stop
//   playNarration  while the sound bank rests on frame 2: send it to frame `blopper` (the
//                  current stop's narration, whichever button was pressed) and stop it there,
//                  then show this button on frame 3. Otherwise nothing: one narration at a time.

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class NarrationButton : public Behaviour {
 public:
  static Needs needs();
  explicit NarrationButton(ClipRef self);

  void playNarration(const InputEvent& e);

 private:
  void setUp();

  // Bound on frame 1: the sound bank and the root's `blopper` (null in a book without it).
  ClipRef bank_;
  const int* blopper_ = nullptr;
};

}  // namespace hideaway
