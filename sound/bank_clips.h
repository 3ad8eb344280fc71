#pragma once
// The sound bank's own clips. Content shape (sound.json): frame 1 is silent; each sound spans
// the frames after it, one frame per tick of the sound.

#include <string>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

// An effect (door, bedclose, footsteps, ...). Rests stopped on frame 1, which callers read as
// "ready". Played, it runs through its sound and wraps back to frame 1, where it stops again;
// a go-to frame 1 and stop silences it at once.
class BankSound : public Behaviour {
 public:
  static Needs needs();
  explicit BankSound(ClipRef self);
};

// A voice (bedmonster, mommy, cuckoo, ...) with `lines` spoken lines. Line K starts at the
// label "talkK" (two digits) and ends on the silent frame before the next line's label (the
// last line: by wrapping after the last frame); there the clip goes back to rest on frame 1.
// A stop from outside silences a line where it stands.
class VoiceClip : public Behaviour {
 public:
  static Needs needs(int lines);
  VoiceClip(ClipRef self, int lines);
};

// "talk01" .. "talk05".
std::string lineLabel(int line);

}  // namespace hideaway
