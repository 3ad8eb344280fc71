/*
 * Keeps a page's text still on its unlit frame, with one frame more than its words.
 */
#include "narration/narration_text.h"

namespace hideaway {

Needs NarrationText::needs(int words) {
  Needs n;
  n.frames = words + 1;
  return n;
}

NarrationText::NarrationText(ClipRef self) : Behaviour(self) {
  script(1, [this] {
    ClipRef me = this->self();
    me.stop();
    me.setInput(false);
  });
}

}  // namespace hideaway
