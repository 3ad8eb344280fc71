#include "narration/narration_button.h"

#include "narration/pages.h"
#include "shell/root_state.h"

namespace hideaway {

Needs NarrationButton::needs() {
  Needs n;
  n.children = {"butt"};
  n.frames = kButtonPlaying;
  n.fromRoot = {"soundbank"};
  return n;
}

NarrationButton::NarrationButton(ClipRef self) : Behaviour(self) {
  script(kButtonNew, [this] { setUp(); });
}

void NarrationButton::setUp() {
  ClipRef me = self();
  if (!bank_) {
    bank_ = reach("soundbank");
    if (const RootState* state = rootState(stage())) blopper_ = &state->blopper;
  }
  listen(me.child("butt"), InputKind::Press, &NarrationButton::playNarration);
  me.stop();
}

void NarrationButton::playNarration(const InputEvent&) {
  // The bank rests on frame 2 only while no narration plays (and once start-up has put it
  // there), so this one test keeps two narrations from overlapping.
  if (!blopper_ || bank_.frame() != kBankRest) return;
  bank_.gotoAndStop(*blopper_);
  self().gotoAndStop(kButtonPlaying);
}

}  // namespace hideaway
