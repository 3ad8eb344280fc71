#pragma once
// Clips that must not take touches, so that taps and drags reach what lies behind them (the
// cue "inputOff" of the kind "cues", and the characters that switch their own input off).

#include "runtime/runtime.h"

namespace hideaway {

// Input off for `clip` itself and for its children.
void inputOff(ClipRef clip);

}  // namespace hideaway
