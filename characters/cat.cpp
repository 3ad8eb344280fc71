/*
 * Runs a cat that rests until tapped, plays one reaction and comes back to rest. Cat's scripts
 * steer the main timeline and, at kRaise, start the CatHead clip, which has stood stopped since
 * its frame 1 and later starts its own heads and mouth.
 */
#include "characters/cat.h"

#include "characters/input_off.h"

namespace hideaway {

Needs Cat::needs() {
  Needs n;
  n.children = {"button1", "cathead"};
  n.frames = kBack;
  return n;
}

Cat::Cat(ClipRef self) : Behaviour(self) {
  script(1, [this] { listen(this->self().child("button1"), InputKind::Tap, &Cat::button1Click); });
  script(kRest, [this] { this->self().stop(); });
  script(kRaise, [this] { this->self().child("cathead").gotoAndPlay("raise"); });
  script(kBack, [this] { this->self().gotoAndStop(kRest); });
}

void Cat::button1Click(const InputEvent&) {
  // At frame 50 a reaction is running, so the tap is dropped; the stop on kRest made by kBack lets
  // the next one through.
  if (self().frame() == kRest) self().play();
}

Needs CatHead::needs() {
  Needs n;
  n.children = {"head", "head2", "head.mouth", "head2.mouth"};
  n.labels = {"raise"};
  n.frames = kTalk;
  return n;
}

CatHead::CatHead(ClipRef self) : Behaviour(self) {
  script(1, [this] {
    inputOff(this->self());
    this->self().stop();
  });
  script(kTalk, [this] {
    ClipRef me = this->self();
    me.child("head").play();
    me.child("head2").play();
    me.path("head.mouth").play();
  });
}

}  // namespace hideaway
