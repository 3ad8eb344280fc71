/*
 * Takes input off a clip and, by a second call, its children.
 */
#include "characters/input_off.h"

namespace hideaway {

void inputOff(ClipRef clip) {
  clip.setInput(false);
  clip.setInputChildren(false);
}

}  // namespace hideaway
