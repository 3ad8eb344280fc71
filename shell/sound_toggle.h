#pragma once
// The mute display (`soundtoggle_12`): frame 1 sound on, frame 2 muted. It rests on its frame
// 1 and moves only when the root's muteToggle sends it.

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class SoundToggle : public Behaviour {
 public:
  static constexpr int kOnFrame = 1, kMutedFrame = 2;
  static Needs needs();
  explicit SoundToggle(ClipRef self);
};

}  // namespace hideaway
