/*
 * Says a picture's word by playing the clip's own frames once; the last frame, a reading or
 * another tapped word ends it through `hush`.
 */
#include "narration/picture_word.h"

namespace hideaway {

Needs PictureWord::needs() {
  Needs n;
  // Three frames put the closing script past frame 2, where a tap lands.
  n.frames = kShown + 1;
  n.fromRoot = {"soundbank", "cam1"};
  return n;
}

PictureWord::PictureWord(ClipRef self) : SpokenWord(self) {
  script(kRest, [this] {
    bindBank();
    listen(this->self(), InputKind::Tap, &PictureWord::tapped);
    this->self().stop();
  });
  script(self.frames(), [this] { hush(); });
}

void PictureWord::tapped(const InputEvent&) {
  if (reading()) return;
  hushOthers();
  watchFromNow();
  self().gotoAndPlay(kShown);
}

void PictureWord::hush() {
  if (speaking()) self().gotoAndStop(kRest);
}

}  // namespace hideaway
