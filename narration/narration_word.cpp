#include "narration/narration_word.h"

namespace hideaway {

Needs NarrationWord::needs() {
  Needs n;
  n.frames = kSaid;
  n.fromRoot = {"soundbank", "cam1"};
  return n;
}

NarrationWord::NarrationWord(ClipRef self, int word) : SpokenWord(self), word_(word) {
  script(kRest, [this] {
    bindBank();
    listen(this->self(), InputKind::Tap, &NarrationWord::tapped);
    this->self().stop();
  });
}

void NarrationWord::tapped(const InputEvent&) {
  if (reading()) return;
  hushOthers();
  hush();  // said again from its start
  watchFromNow();
  // The word's voice starts on the frame this creates; the text shows the word lit.
  self().gotoAndStop(kSaid);
  self().parent().gotoAndStop(word_ + 1);
}

bool NarrationWord::over() const {
  ClipRef voice = self().child("voice");
  return !voice || voice.frame() >= voice.frames();
}

void NarrationWord::hush() {
  if (!speaking()) return;
  self().gotoAndStop(kRest);
  ClipRef text = self().parent();
  if (text.frame() == word_ + 1) text.gotoAndStop(1);
}

}  // namespace hideaway
