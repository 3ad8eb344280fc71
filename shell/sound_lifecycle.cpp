// The mute toggle and the lifecycle handlers of the root.
#include "shell/root.h"
#include "shell/sound_toggle.h"

namespace hideaway {

// Silences nothing itself: the sound fields read muteAll and go quiet while it is 1.
void HideawayRoot::muteToggle(const InputEvent&) {
  if (state_.muteAll == 0) {
    soundtoggle_.gotoAndStop(SoundToggle::kMutedFrame);
    state_.muteAll = 1;
  } else {
    soundtoggle_.gotoAndStop(SoundToggle::kOnFrame);
    state_.muteAll = 0;
  }
}

void HideawayRoot::handleActivate(const KeyEvent&) { stage().globalSound = {1, 0}; }

void HideawayRoot::handleDeactivate(const KeyEvent&) { stage().globalSound = {0, 0}; }

// The key is not consumed: the platform still handles Back (leaving the book) afterwards.
void HideawayRoot::handleKeys(const KeyEvent& e) {
  if (e.key == Key::Back) stage().globalSound = {0, 0};
}

}  // namespace hideaway
