#pragma once
// A word of a page's text (`word1`, `word2`, ... in the text clip `narrNN`; kind
// "narrationWord" with its "word" K, from 1): a tap says it from the page's own voice and
// lights it as the narration does, while it sounds.
//
//   frame 1   at rest: stop; taps come to `tapped`
//   frame 2   said: its child `voice` plays the word's part of the page's voice (from the
//             voice clip's frame 2, the first tick after the tap) and the text shows word K lit
//   tapped    ignored while a page is read; otherwise any other word said is hushed and this
//             one said from its start (a second tap on it starts it again)
//   the end   once `voice` has played its last frame, or a reading starts: back to frame 1,
//             the text unlit

#include "narration/spoken_word.h"
#include "runtime/registry.h"

namespace hideaway {

class NarrationWord : public SpokenWord {
 public:
  static constexpr int kRest = 1;
  static constexpr int kSaid = 2;
  static Needs needs();
  NarrationWord(ClipRef self, int word);

  void tapped(const InputEvent& e);
  void hush() override;
  bool speaking() const override { return self().frame() == kSaid; }

 private:
  bool over() const override;
  int word_;
};

}  // namespace hideaway
