#include "characters/input_off.h"

namespace hideaway {

void inputOff(ClipRef clip) {
  clip.setInput(false);
  clip.setInputChildren(false);
}

Needs InputOffClip::needs(std::initializer_list<const char*> children) {
  Needs n;
  for (const char* c : children) n.children.emplace_back(c);
  return n;
}

InputOffClip::InputOffClip(ClipRef clip) : Behaviour(clip) {
  script(1, [this] { inputOff(self()); });
}

}  // namespace hideaway
