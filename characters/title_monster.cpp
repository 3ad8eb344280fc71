/*
 * Plays a clip once per tap on its child `button1`: the tap handler's frame check ignores taps
 * mid-run, and the end frame's script returns it to rest.
 */
#include "characters/title_monster.h"

namespace hideaway {

Needs TitleMonster::needs() {
  Needs n;
  n.children = {"button1"};
  n.frames = kEnd;
  return n;
}

TitleMonster::TitleMonster(ClipRef self) : Behaviour(self) {
  script(kRest, [this] {
    listen(this->self().child("button1"), InputKind::Tap, &TitleMonster::button1Click);
    this->self().stop();
  });
  script(kEnd, [this] { this->self().gotoAndStop(kRest); });
}

void TitleMonster::button1Click(const InputEvent&) {
  if (self().frame() == kRest) self().play();
}

}  // namespace hideaway
