#pragma once
// A head that bows when asked, kind "bowOnRequest" (the child walker's sock head), with its
// field `bow` (0 or 1; the ball's talk clip sets it to 1 to ask for a bow). Its parameters
// say where the loop and the bow lie; the defaults are the sock head's.
//
//   frames 1, `clear`   bow = 0 (the only frames that clear it)
//   frame `test`        bow 0: to `loop` and play; bow 1: play on into the bow
//   frame `end`         to `loop` and play
//   `loop` lies at or before `clear`, so every pass of the loop clears a request that was
//   made during a bow: one bow per request, and two requests in one pass give one bow.

#include <string>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

// {"kind": "bowOnRequest", "loop": LABEL, "clear": F, "test": F, "end": F}
struct BowOnRequestDef {
  std::string loop = "loop1";
  int clear = 40;
  int test = 197;  // the last frame of the loop
  int end = 340;   // the last frame of the bow
};

BowOnRequestDef readBowOnRequest(KindParams& p);

class BowOnRequest : public Behaviour {
 public:
  static Needs needs(const BowOnRequestDef& def);
  BowOnRequest(ClipRef self, const BowOnRequestDef& def);

 private:
  BowOnRequestDef def_;
  int bow_ = 0;  // "bow"
};

}  // namespace hideaway
