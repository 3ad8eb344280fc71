#pragma once
// The root clip's behaviour (`hideaway_root`): start-up, the waiting frame, the layout frames,
// and the holder of the root state (shell/root_state.h).
//
//   frame 1        measure the screen, pick the device class, set the root state; play on
//   frames 2..12   nothing; one per tick
//   frame 13       waiting frame: lifecycle handlers on "ARM", then halt until the preloader
//   frame 14       go to the label of the device class ("ipad", "iphone5", "ipod") and stop
//   15, 25, 35     layout frames: wire and place the controls, set the render quality

#include "runtime/runtime.h"
#include "shell/root_state.h"

namespace hideaway {

class HideawayRoot : public Behaviour, public RootStateHolder {
 public:
  static constexpr int kWaitingFrame = 13;
  static constexpr int kChoosingFrame = 14;
  static constexpr int kHighQualityLayout = 15;
  static constexpr int kLowQualityLayouts[] = {25, 35};

  static Needs needs();
  explicit HideawayRoot(ClipRef self);

  // The press wired by the layout frame (the arrows wire their own, navigation/).
  void muteToggle(const InputEvent& e);  // flips muteAll and soundtoggle

  // Lifecycle, registered on "ARM" only. They set the global sound transform.
  void handleActivate(const KeyEvent& e);    // volume 1, pan 0
  void handleDeactivate(const KeyEvent& e);  // volume 0, pan 0
  void handleKeys(const KeyEvent& e);        // Back: volume 0, pan 0; other keys: nothing

 private:
  void startUp();
  void wait();
  void chooseLayout();
  void layout(RenderQuality quality);

  // The controls, found on the layout frame where they first exist.
  ClipRef soundbutt_, soundtoggle_, forward_, rewind_, rewindbutt_;
};

}  // namespace hideaway
