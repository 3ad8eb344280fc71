#pragma once
// Sound fields, kind "soundField": clips placed in the world whose volume and pan follow their x on the stage, so
// that a sound swells and crosses the stereo image while the camera pans past it.
//
// soundCheck, every tick from the tick after frame 1:
//   x = the clip's origin on the stage;  loudness = 1 - |512 - x| / span, 0 when below 0 or
//   (for kinds with the mute test) while the root's muteAll is 1;  pan = x / 512 - 1, unclamped;
//   sound transform = (loudness / divisor, pan).

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

// A field's definition, its "behaviour" object in the content:
//   {"kind": "soundField", "span": S, "mutes": B, "divisor": D, "stopOn": 1 | 2}
struct SoundFieldDef {
  double span = 2000;  // distance from stage x 512 at which the field falls silent (stage units)
  bool mutes = true;   // silent while the root's muteAll is 1
  double divisor = 1;  // volume = loudness / divisor
  int stopOn = 1;      // 1: frame 1 stops; 2: frame 1 silences the clip and plays on, frame 2
                       // stops (the clock)
  bool stopsOnTwo() const { return stopOn == 2; }
};

inline constexpr double kFieldCentreX = 512;  // stage x where a field is loudest and centred

// Throws ContentError naming the key.
SoundFieldDef readSoundField(KindParams& p);

class SoundField : public Behaviour {
 public:
  static Needs needs(const SoundFieldDef& def);
  SoundField(ClipRef self, const SoundFieldDef& def);

  void soundCheck();

 private:
  SoundFieldDef kind_;
  double loudness_ = 0;  // 0..1, before the divisor
  double pan_ = 0;
  Point globalPoint_;    // the origin on the stage, refreshed every tick
  const int* muteAll_ = &unmuted_;
  int unmuted_ = 0;      // stands in for muteAll when the root shows none
};

// The holder of a field's looping sound, kind "lateLoop": 2 frames, the loop (a one-frame child, so it never
// advances and its sound just wraps) on frame 2, where the holder stops. The loop so starts on
// the tick after the field appears, once soundCheck has set the field's transform, instead of
// sounding for a tick at the transform's default full volume.
class LateLoop : public Behaviour {
 public:
  static Needs needs();
  explicit LateLoop(ClipRef self);
};

}  // namespace hideaway
