/*
 * Lets a mother walk in from frame 1 without a stop, plays the footsteps clip at each frame of
 * kSteps, and then holds her in the idle loop.
 */
#include "characters/mother_walker.h"

#include "characters/input_off.h"

namespace hideaway {

Needs MotherWalker::needs() {
  Needs n;
  n.children = {"head.mouth", "charshadow.shadow"};
  n.labels = {"idle"};
  n.frames = kIdleEnd;
  n.fromRoot = {"soundbank.footsteps"};
  return n;
}

MotherWalker::MotherWalker(ClipRef clip) : Behaviour(clip) {
  script(1, [this] { inputOff(self()); });  // and she walks on
  for (int f : kSteps) script(f, [this] { reach("soundbank.footsteps").play(); });
  script(kIdleEnd, [this] { self().gotoAndPlay("idle"); });
}

}  // namespace hideaway
