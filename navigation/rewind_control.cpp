/*
 * Turns a press into a rewind through its own page stops, and otherwise only brings the clip to
 * rest.
 */
#include "navigation/rewind_control.h"

namespace hideaway {

Needs RewindControl::needs() {
  Needs n;
  n.children = {"buttRewind"};
  n.labels = {"in", "out"};
  n.frames = 3;
  return n;
}

RewindControl::RewindControl(ClipRef self) : Behaviour(self), stops_(*self.stage()) {
  auto rest = [this] { this->self().stop(); };
  script(1, [this] { listen(this->self().child("buttRewind"), InputKind::Press,
                            &RewindControl::pressed); });
  script(1, rest);
  // The stop frame follows the label: with "out" on frame 12, the first run rests on 11.
  script(self.labelFrame("out") - 1, rest);
  script(self.frames(), rest);
}

void RewindControl::pressed(const InputEvent&) { stops_.goRewind(); }

}  // namespace hideaway
