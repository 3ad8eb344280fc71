#pragma once
// A page's narration clip (`blopper1`..`blopper9`, classes blopper1_31..blopper9_39), created
// playing when the sound bank enters the page's frame. Its voice starts on frame 1 (content);
// its scripts, one per row of the page's table (narration/pages.h):
//
//   frame 1            bind the text clip `narrNN`, the button `soundNN` and the bank (parent)
//   each step frame    step `narrNN` on one frame and stop it: the next word lit
//   unlight frame      send `narrNN` to frame 1 and stop it: no word lit
//   last frame         send `soundNN` to frame 2 (played) and the bank to frame 2 (rest),
//                      which removes this clip: its last act
//
// Page turns do not stop it: it finishes on its own page's text and button.

#include "runtime/registry.h"
#include "narration/pages.h"
#include "runtime/runtime.h"

namespace hideaway {

class NarrationClip : public Behaviour {
 public:
  static Needs needs(const NarrationPage& page);
  NarrationClip(ClipRef self, const NarrationPage& page);

 private:
  void bind();
  void lightNextWord();
  void unlight();
  void finish();

  const NarrationPage& page_;
  ClipRef text_, button_, bank_;
};

}  // namespace hideaway
