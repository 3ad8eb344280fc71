#pragma once
// The ambient bed, kind "ambientBed" (the bank's `forest`): a forest that loops for the whole run,
// at a volume that the front door reveal writes into SETsongvolume.
//
// Frame 1: SETsongvolume 0.1, songpan 0, own sound transform (0, 0) so that the bed is silent
// on its first frame; plays on. Frame 2: installs ambientcontrol and stops. The loop itself
// lives in a one-frame child that keeps playing while the bed stands stopped.

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class AmbientBed : public Behaviour {
 public:
  static Needs needs();
  explicit AmbientBed(ClipRef self);

  // Every tick: the bed's sound transform = (SETsongvolume, songpan). A value written during a
  // tick is heard from the next run.
  void ambientcontrol();

 private:
  double songVolume_ = 0.1;  // SETsongvolume, 0..1
  double songPan_ = 0;       // songpan, never changed
};

}  // namespace hideaway
