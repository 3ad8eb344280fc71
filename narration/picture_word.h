#pragma once
// A named thing of the picture (the cat, the clock, ...: kind "pictureWord"): a tap shows its
// word above it and says it. The class holds the rest: its box to tap ("hit", yielding to the
// scene's own touches), the word that floats up and fades on frames 2 to the last, and the
// word's voice from frame 3 (a tap lands on frame 2; the tick after it enters frame 3).
//
//   frame 1     at rest: stop; taps come to `tapped`
//   tapped      ignored while a page is read; otherwise any other word said is hushed and this
//               one plays from frame 2 (a tap while it shows starts it again)
//   last frame  back to frame 1 and stop; a reading that starts meanwhile sends it there too

#include "narration/spoken_word.h"
#include "runtime/registry.h"

namespace hideaway {

class PictureWord : public SpokenWord {
 public:
  static constexpr int kRest = 1;
  static constexpr int kShown = 2;
  static Needs needs();
  explicit PictureWord(ClipRef self);

  void tapped(const InputEvent& e);
  void hush() override;
  bool speaking() const override { return self().frame() != kRest; }
};

}  // namespace hideaway
