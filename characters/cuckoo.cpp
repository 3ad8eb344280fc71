/*
 * Runs a clock that rests until tapped and, apart from it, a beak; the two share no state, and
 * each starts its own sound bank clip from the root.
 */
#include "characters/cuckoo.h"

namespace hideaway {

Needs Cuckoo::needs() {
  Needs n;
  n.children = {"button1"};
  n.frames = kBack;
  return n;
}

Cuckoo::Cuckoo(ClipRef self) : Behaviour(self) {
  script(1, [this] {
    listen(this->self().child("button1"), InputKind::Tap, &Cuckoo::button1Click);
  });
  script(kRest, [this] { this->self().stop(); });
  script(kVoice, [this] { root().path("soundbank.cuckoo").gotoAndPlay("talk01"); });
  script(kBack, [this] { this->self().gotoAndStop(kRest); });
}

void Cuckoo::button1Click(const InputEvent&) {
  // A tap at frame 100 is lost; it counts again once kBack has returned the clip to frame 2.
  if (self().frame() == kRest) self().play();
}

Needs CuckooBeak::needs() {
  Needs n;
  n.frames = kCall;
  return n;
}

CuckooBeak::CuckooBeak(ClipRef self) : Behaviour(self) {
  script(kCall, [this] { root().path("soundbank.cuckoo02").gotoAndPlay("talk01"); });
}

}  // namespace hideaway
