#pragma once
// Reveal nests: a piece of furniture whose current frame is how far it is open (frame 1 shut).
// A nest holds its handle holder `dragger` (with the handle `dragger`) and its drive `brain`;
// the drive sends it to frames and stops it there, and it never plays by itself.
//
// RevealNest is what every nest does: its frame 1 stops it. A nest's own frame schedule (the
// voice that swells, the open and close sounds, the monster's talk) is run by ScheduledNest,
// derived from it, which adds its frame scripts; a nest's class writes its schedule in its
// "behaviour" object in the content (kind "revealNest", schedule_reader.h).

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class RevealNest : public Behaviour {
 public:
  // The handle holder, the handle and the drive, and at least `frames` frames.
  static Needs needs(int frames);
  explicit RevealNest(ClipRef self);

  // The drive's flag, read by schedules: 1 while the reader holds the handle, else 0.
  int dragging();

 private:
  ClipRef brain_;
};

}  // namespace hideaway
