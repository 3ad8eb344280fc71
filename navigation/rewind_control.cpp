#include "navigation/rewind_control.h"

namespace hideaway {

Needs RewindControl::needs() {
  Needs n;
  n.children = {"buttRewind"};
  n.labels = {"in", "out"};
  n.frames = 3;
  return n;
}

RewindControl::RewindControl(ClipRef self) : Behaviour(self) {
  auto rest = [this] { this->self().stop(); };
  script(1, rest);
  script(self.labelFrame("out") - 1, rest);
  script(self.frames(), rest);
}

}  // namespace hideaway
