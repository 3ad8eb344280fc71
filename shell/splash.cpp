#include "shell/splash.h"

#include "shell/root_state.h"

namespace hideaway {

Needs Splash::needs() {
  Needs n;
  n.frames = kIPhone5Frame;
  return n;
}

Splash::Splash(ClipRef self) : Behaviour(self) { script(1, [this] { choose(); }); }

// Tested in the order ipad, ipod, iphone5, with no fallback: with no flag set it stays put.
void Splash::choose() {
  const RootState* s = rootState(stage());
  if (!s) return;
  if (s->ipad == 1)
    self().gotoAndStop(kIPadFrame);
  else if (s->ipod == 1)
    self().gotoAndStop(kIPodFrame);
  else if (s->iphone5 == 1)
    self().gotoAndStop(kIPhone5Frame);
}

}  // namespace hideaway
