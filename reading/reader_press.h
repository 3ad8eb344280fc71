#pragma once
// A press on a control as a reader's finger gives it: down and up at the centre of what the
// control draws, through the stage's hit test, on a touch point of the book's own. It lands
// only where a finger would reach the control: shown, taking input, not covered by another
// clip, and no finger down already (a second finger presses nothing).

#include "runtime/runtime.h"

namespace hideaway {

// The touch point of these presses: far from the pointers' and the runner's own.
inline constexpr int kReaderTouch = 1 << 21;

// Whether the press landed on `control` (or a clip inside it); nothing is touched if not.
bool pressAsReader(Stage& stage, ClipRef control);

}  // namespace hideaway
