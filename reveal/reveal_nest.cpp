/*
 * Stops a nest on frame 1 and passes on its drive's drag flag, reading 0 when `brain` has no
 * RevealDrive.
 */
#include "reveal/reveal_nest.h"

#include "reveal/reveal_drive.h"

namespace hideaway {

Needs RevealNest::needs(int frames) {
  Needs n;
  n.children = {"dragger", "dragger.dragger", "brain"};
  n.frames = frames;
  return n;
}

RevealNest::RevealNest(ClipRef self) : Behaviour(self) {
  script(1, [this] { this->self().stop(); });
}

int RevealNest::dragging() {
  if (!brain_) brain_ = self().child("brain");
  RevealDrive* d = brain_.as<RevealDrive>();
  return d ? d->dragging : 0;
}

}  // namespace hideaway
