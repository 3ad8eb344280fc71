#include "shell/splash.h"

namespace hideaway {

Needs Splash::needs() {
  Needs n;
  n.frames = kIPhone5Frame;
  return n;
}

Splash::Splash(ClipRef self) : Behaviour(self) { script(1, [this] { choose(); }); }

// Tested in the order ipad, ipod, iphone5, with no fallback: with no flag set it stays put.
void Splash::choose() {
  Behaviour* r = root().behaviour();
  if (!r) return;
  const int* ipad = r->intField("ipad");
  const int* ipod = r->intField("ipod");
  const int* iphone5 = r->intField("iphone5");
  if (ipad && *ipad == 1)
    self().gotoAndStop(kIPadFrame);
  else if (ipod && *ipod == 1)
    self().gotoAndStop(kIPodFrame);
  else if (iphone5 && *iphone5 == 1)
    self().gotoAndStop(kIPhone5Frame);
}

}  // namespace hideaway
