#include "shell/root.h"

#include "shell/device_profile.h"

namespace hideaway {

Needs HideawayRoot::needs() {
  Needs n;
  // The splash is reached by name from outside (the runner, the tests).
  n.children = {"soundbutt", "soundtoggle", "forward", "rewind", "rewindbutt", "splash"};
  n.labels = {"ipad", "iphone5", "ipod"};
  n.frames = 35;
  return n;
}

HideawayRoot::HideawayRoot(ClipRef self) : Behaviour(self) {
  // The root state under its own names, for the runner and the tests.
  RootState& s = state_;
  expose("screenWidth", s.screenWidth);
  expose("screenHeight", s.screenHeight);
  expose("originalWidth", s.originalWidth);
  expose("originalHeight", s.originalHeight);
  expose("diffy", s.diffy);
  expose("convertedWidth", s.convertedWidth);
  expose("farLeft", s.farLeft);
  expose("farRight", s.farRight);
  expose("ipad", s.ipad);
  expose("iphone5", s.iphone5);
  expose("ipod", s.ipod);
  expose("muteAll", s.muteAll);
  expose("cachedData", [&s] { return static_cast<double>(s.cachedData.size()); });
  expose("setNow", s.setNow);
  expose("blopper", s.blopper);
  expose("goX", s.goX);
  expose("newx", s.newx);
  expose("oldx", s.oldx);
  expose("divvy", s.divvy);
  expose("readMode", s.readMode);

  script(1, [this] { startUp(); });
  script(kWaitingFrame, [this] { wait(); });
  script(kChoosingFrame, [this] { chooseLayout(); });
  script(kHighQualityLayout, [this] { layout(RenderQuality::High); });
  for (int frame : kLowQualityLayouts) script(frame, [this] { layout(RenderQuality::Low); });
}

void HideawayRoot::startUp() {
  RootState& s = state_;
  const ScreenMetrics m = measureScreen(stage().device().screen, stage().book().design);
  s.screenWidth = m.screenWidth;
  s.screenHeight = m.screenHeight;
  s.originalWidth = m.originalWidth;
  s.originalHeight = m.originalHeight;
  s.diffy = m.diffy;
  s.convertedWidth = m.convertedWidth;
  s.farLeft = m.farLeft;
  s.farRight = m.farRight;

  const DeviceClass device = classifyDevice(stage().device().fullScreen);
  s.ipad = device == DeviceClass::IPad;
  s.iphone5 = device == DeviceClass::IPhone5;
  s.ipod = device == DeviceClass::IPod;

  s.muteAll = 0;
  s.cachedData = BitmapCache{};
  s.setNow = 1;
  s.blopper = 3;
  s.goX = 0;
  s.divvy = 15;
  s.newx = 1;
  s.oldx = 0;
  // The mode kept from the last run (or given by --mode); one out of range is no mode.
  const std::optional<int> kept = stage().memory.get(kKeptReadMode);
  s.readMode = kept && *kept >= 0 && *kept < kReadModes ? *kept : 0;
}

void HideawayRoot::wait() {
  if (stage().device().arch == "ARM") {
    listenApp(AppEvent::Activate, &HideawayRoot::handleActivate);
    listenApp(AppEvent::Deactivate, &HideawayRoot::handleDeactivate);
    listenApp(AppEvent::Key, &HideawayRoot::handleKeys);
  }
  self().stop();
}

void HideawayRoot::chooseLayout() {
  if (state_.ipad)
    self().gotoAndStop("ipad");
  else if (state_.iphone5)
    self().gotoAndStop("iphone5");
  else
    self().gotoAndStop("ipod");
}

// The three layout frames do the same steps in the same order; only the quality differs.
// The arrows and the rewind control listen to their own buttons from here on (navigation/).
void HideawayRoot::layout(RenderQuality quality) {
  ClipRef me = self();
  soundbutt_ = me.child("soundbutt");
  soundtoggle_ = me.child("soundtoggle");
  forward_ = me.child("forward");
  rewind_ = me.child("rewind");
  rewindbutt_ = me.child("rewindbutt");

  listen(soundbutt_, InputKind::Press, &HideawayRoot::muteToggle);
  soundbutt_.setX(state_.farLeft);
  soundtoggle_.setX(state_.farLeft);
  stage().quality = quality;
  forward_.gotoAndPlay("in");
  rewind_.setX(state_.farLeft);
  rewindbutt_.setX(state_.farLeft);
  forward_.setX(state_.farRight);
}

}  // namespace hideaway
