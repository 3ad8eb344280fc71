#include "navigation/arrow_nest.h"

namespace hideaway {

Needs ArrowNest::needs() {
  Needs n;
  n.children = {"butt"};
  n.labels = {"in", "out"};
  // Entrance run 2..29, shown on 30, exit run from 31 to at least 32.
  n.frames = 32;
  n.fromRoot = {"rewindbutt"};
  n.labelsAt = {{"rewindbutt", "in", true}, {"rewindbutt", "out", true}};
  return n;
}

ArrowNest::ArrowNest(ClipRef self) : Behaviour(self), stops_(*self.stage()) {
  const int out = self.labelFrame("out");
  // The arrows come into being on the root's layout frame, so their presses are wired there.
  script(1, [this] {
    listen(this->self().child("butt"), InputKind::Press, &ArrowNest::pressed);
    this->self().stop();
  });
  script(self.labelFrame("in"), [this] { sendRewindControl("in"); });
  script(out - 1, [this] { this->self().stop(); });
  script(out, [this] { sendRewindControl("out"); });
}

void ArrowNest::pressed(const InputEvent&) {
  if (self().name() == "forward")
    stops_.goForward();
  else
    stops_.goBack();
}

void ArrowNest::sendRewindControl(std::string_view label) {
  if (!rewindControl_) rewindControl_ = reach("rewindbutt");
  rewindControl_.gotoAndPlay(label);
}

}  // namespace hideaway
