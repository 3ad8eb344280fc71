#include "characters/walkers.h"

#include "characters/input_off.h"

namespace hideaway {

Needs ChildWalker::needs() {
  Needs n;
  n.children = {"head", "charshadow.shadow", "confetti"};
  n.labels = {"idle", "hop01", "hop02"};
  n.frames = kSectionEnds.back();
  return n;
}

ChildWalker::ChildWalker(ClipRef clip) : Behaviour(clip) {
  script(1, [this] {
    inputOff(self());
    self().gotoAndPlay("idle");
  });
  for (int f : kSectionEnds) script(f, [this] { self().gotoAndPlay("idle"); });
}

Needs WalkerShadow::needs() { return {}; }

WalkerShadow::WalkerShadow(ClipRef clip) : Behaviour(clip) {
  script(kSetUp, [this] {
    // trackShadow itself lands here whenever the walker stands on frame 3: install once, so
    // that the tick stays free of allocation.
    if (!walker_) {
      walker_ = self().parent().parent();
      everyTick(&WalkerShadow::trackShadow);
    }
    self().stop();
  });
}

void WalkerShadow::trackShadow() { self().gotoAndStop(walker_.frame()); }

}  // namespace hideaway
