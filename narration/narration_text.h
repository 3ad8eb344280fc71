#pragma once
// A page's text clip (`narr01`, ... in cam1.megatext; kind "narrationText" with its "words"):
// frame 1 shows the page with no word lit, frame k + 1 with word k lit. It never moves by
// itself; the narration clip sends it from frame to frame, and so does a tapped word
// (narration_word.h) while it is said.
//
//   frame 1   stop; the text itself takes no touches: its words do, and they yield to the
//             furniture under them, which stays draggable

#include "runtime/registry.h"
#include "narration/pages.h"
#include "runtime/runtime.h"

namespace hideaway {

class NarrationText : public Behaviour {
 public:
  // One frame per word lit, and the unlit frame.
  static Needs needs(int words);
  explicit NarrationText(ClipRef self);
};

}  // namespace hideaway
