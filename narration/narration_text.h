#pragma once
// A page's text clip (`narr01`..`narr09` in cam1.megatext, classes narrtext01..narrtext09):
// frame 1 shows the page with no word lit, frame k + 1 with word k lit. It never moves by
// itself; the narration clip sends it from frame to frame.
//
//   frame 1   stop; take no touches, so the furniture under the words stays draggable

#include "runtime/registry.h"
#include "narration/pages.h"
#include "runtime/runtime.h"

namespace hideaway {

class NarrationText : public Behaviour {
 public:
  // One frame per word lit, and the unlit frame.
  static Needs needs(const NarrationPage& page);
  explicit NarrationText(ClipRef self);
};

// What the text layer `megatext_60` must hold: every page's text clip and button.
Needs textLayerNeeds();

}  // namespace hideaway
