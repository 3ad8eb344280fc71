/*
 * Keeps a sound at a volume and pan that outside code can rewrite through the two exposed names,
 * by applying both again on each tick once frame 2 has run.
 */
#include "sound/ambient_bed.h"

namespace hideaway {

Needs AmbientBed::needs() {
  Needs n;
  n.frames = 2;
  return n;
}

AmbientBed::AmbientBed(ClipRef self) : Behaviour(self) {
  expose("SETsongvolume", songVolume_);
  expose("songpan", songPan_);
  script(1, [this] {
    songVolume_ = 0.1;
    songPan_ = 0;
    this->self().setSoundTransform({0, 0});
    this->self().play();
  });
  script(2, [this] {
    everyTick(&AmbientBed::ambientcontrol);
    this->self().stop();
  });
}

void AmbientBed::ambientcontrol() { self().setSoundTransform({songVolume_, songPan_}); }

}  // namespace hideaway
