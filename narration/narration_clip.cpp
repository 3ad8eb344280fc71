/*
 * Runs one page's reading from frame scripts: frame 1 binds the text, the button and the bank, the
 * step frames advance the text, and the last two frames clear it and close the reading. Every
 * later script uses those bound clips, so frame 1 has to run first.
 */
#include "narration/narration_clip.h"

namespace hideaway {

Needs NarrationClip::needs(const NarrationPage& page) {
  Needs n;
  n.frames = page.last;
  // Itself in the bank, under the name the narration reaches it by, and its words and button.
  n.fromRoot = {"soundbank.blopper" + std::to_string(page.page),
                "cam1.megatext." + textName(page.page), "cam1.megatext." + buttonName(page.page)};
  return n;
}

NarrationClip::NarrationClip(ClipRef self, const NarrationPage& page)
    : Behaviour(self), page_(page) {
  script(1, [this] { bind(); });
  for (int frame : page.steps) script(frame, [this] { lightNextWord(); });
  script(page.unlight, [this] { unlight(); });
  script(page.last, [this] { finish(); });
}

void NarrationClip::bind() {
  ClipRef layer = reach("cam1.megatext");
  text_ = layer.child(textName(page_.page));
  button_ = layer.child(buttonName(page_.page));
  bank_ = self().parent();
}

// With steps {5, 9}, frame 5 takes the text from frame 1 to 2, and frame 9 to 3.
void NarrationClip::lightNextWord() { text_.nextFrame(); }

void NarrationClip::unlight() { text_.gotoAndStop(1); }

void NarrationClip::finish() {
  button_.gotoAndStop(kButtonPlayed);
  bank_.gotoAndStop(kBankRest);
}

}  // namespace hideaway
