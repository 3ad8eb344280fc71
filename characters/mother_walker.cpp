#include "characters/mother_walker.h"

namespace hideaway {

Needs MotherWalker::needs() {
  Needs n;
  n.children = {"head", "charshadow"};
  n.labels = {"idle"};
  n.frames = kIdleEnd;
  return n;
}

MotherWalker::MotherWalker(ClipRef self) : Behaviour(self) {
  script(1, [this] {
    this->self().setInput(false);
    this->self().setInputChildren(false);
  });
  script(kIdleEnd, [this] { this->self().gotoAndPlay("idle"); });
}

}  // namespace hideaway
