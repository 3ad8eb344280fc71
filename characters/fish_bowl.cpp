/*
 * Splits a tap reaction between two clips: FishBowl takes the tap and moves its child, while Fish
 * runs its own idle and talk stretches. The fish's current frame is the only state between them.
 */
#include "characters/fish_bowl.h"

namespace hideaway {

Needs FishBowl::needs() {
  Needs n;
  n.children = {"button1", "fish"};
  return n;
}

FishBowl::FishBowl(ClipRef self) : Behaviour(self) {
  script(1, [this] {
    listen(this->self().child("button1"), InputKind::Tap, &FishBowl::button1Click);
  });
}

void FishBowl::button1Click(const InputEvent&) {
  ClipRef fish = self().child("fish");
  // At frame 300 the tap starts the talk; at 600 it is ignored, as a jump would restart the talk
  // halfway.
  if (fish.frame() < kTalkFrom) fish.gotoAndPlay("talk");
}

Needs Fish::needs() {
  Needs n;
  n.children = {"fishmouth"};
  n.labels = {"talk"};
  n.frames = kTalkEnd;
  return n;
}

Fish::Fish(ClipRef self) : Behaviour(self) {
  script(1, [this] {
    this->self().setInput(false);
    this->self().setInputChildren(false);
  });
  script(kIdleEnd, [this] { this->self().gotoAndPlay(kIdleFirst); });
  script(kMouth, [this] { this->self().child("fishmouth").gotoAndPlay("talk"); });
  script(kTalkEnd, [this] { this->self().gotoAndPlay(kIdleFirst); });
}

}  // namespace hideaway
