#pragma once
// One input the stage took, written as a line of the runner's own script (app/scenario.h), so
// that a recording of the window is a scenario the runner plays:
//   touch begin ID X Y       touch point ID went down at the stage point (X, Y)
//   touch move ID X Y        it moved there
//   touch end ID             it lifted
//   key back|other|left|right|space|m   a key
//   app deactivate | app activate
// Points are in stage coordinates, written so that they read back to the same number: the
// window's mapping (its size, where the stage stands in it) is already applied, so a run played
// again takes the same path whatever window it plays in.

#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace hideaway {

// An input with the tick it came after: 0 is before the first tick.
struct TimedInput {
  long tick = 0;
  InputCall call;
};

// The line of `call` ("touch begin 0 512 384.5").
std::string inputLine(const InputCall& call);
// Reads the words of such a line (app/script_syntax.h's split) into `out`; false with `error`
// saying what is wrong when they are not one of the lines above.
bool parseInputLine(const std::vector<std::string>& words, InputCall& out, std::string& error);
// The call made again on `stage`.
void applyInput(Stage& stage, const InputCall& call);

}  // namespace hideaway
