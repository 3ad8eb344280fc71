#include "shell/sound_toggle.h"

namespace hideaway {

Needs SoundToggle::needs() {
  Needs n;
  n.frames = kMutedFrame;
  return n;
}

// A new timeline clip plays; a two-frame display that played would flip every tick.
SoundToggle::SoundToggle(ClipRef self) : Behaviour(self) {
  script(kOnFrame, [this] { this->self().stop(); });
}

}  // namespace hideaway
