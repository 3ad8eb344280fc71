#include "narration/narration_text.h"

namespace hideaway {

Needs NarrationText::needs(const NarrationPage& page) {
  Needs n;
  n.frames = page.words() + 1;
  return n;
}

NarrationText::NarrationText(ClipRef self) : Behaviour(self) {
  script(1, [this] {
    ClipRef me = this->self();
    me.stop();
    me.setInput(false);
  });
}

Needs textLayerNeeds() {
  Needs n;
  for (const NarrationPage& p : narrationPages()) {
    n.children.push_back(textName(p.page));
    n.children.push_back(buttonName(p.page) + ".butt");
  }
  return n;
}

}  // namespace hideaway
