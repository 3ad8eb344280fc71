#pragma once
// The root clip's behaviour (`hideaway_root`): start-up, the waiting frame, the layout frames,
// and the owner of the root state, the bitmap cache and the page stops.
//
//   frame 1        measure the screen, pick the device class, set the root state; play on
//   frames 2..12   nothing; one per tick
//   frame 13       waiting frame: lifecycle handlers on "ARM", then halt until the preloader
//   frame 14       go to the label of the device class ("ipad", "iphone5", "ipod") and stop
//   15, 25, 35     layout frames: wire and place the controls, set the render quality

#include <memory>

#include "book/registry.h"
#include "navigation/page_stops.h"
#include "runtime/runtime.h"
#include "scenery/cache_host.h"

namespace hideaway {

class HideawayRoot : public Behaviour, public CacheHost {
 public:
  static constexpr int kWaitingFrame = 13;
  static constexpr int kChoosingFrame = 14;
  static constexpr int kHighQualityLayout = 15;
  static constexpr int kLowQualityLayouts[] = {25, 35};

  static Needs needs();
  explicit HideawayRoot(ClipRef self);
  ~HideawayRoot() override;

  // Presses wired by the layout frame.
  void muteToggle(const InputEvent& e);  // flips muteAll and soundtoggle
  void goForward(const InputEvent& e);
  void goBack(const InputEvent& e);
  void goRewind(const InputEvent& e);

  // Lifecycle, registered on "ARM" only. They set the global sound transform.
  void handleActivate(const KeyEvent& e);    // volume 1, pan 0
  void handleDeactivate(const KeyEvent& e);  // volume 0, pan 0
  void handleKeys(const KeyEvent& e);        // Back: volume 0, pan 0; other keys: nothing

  PageStops& pageStops() { return *stops_; }

 private:
  void startUp();
  void wait();
  void chooseLayout();
  void layout(RenderQuality quality);

  // Root state: every field is set again by frame 1; these are its values.
  double screenWidth = 0, screenHeight = 0;
  double originalWidth = 0, originalHeight = 0;
  double diffy = 0, convertedWidth = 0;
  double farLeft = 0, farRight = 0;
  int ipad = 0, iphone5 = 0, ipod = 0;
  int muteAll = 0;
  int setNow = 1;
  int blopper = 3;
  int goX = 0;
  double newx = 1;  // starts right of oldx, so the pair has a direction before any turn
  double oldx = 0;
  int divvy = 15;

  // The controls, found on the layout frame where they first exist.
  ClipRef soundbutt_, soundtoggle_, forward_, rewind_, rewindbutt_;

  std::unique_ptr<PageStops> stops_;
};

}  // namespace hideaway
