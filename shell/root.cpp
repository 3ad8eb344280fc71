#include "shell/root.h"

#include <algorithm>

#include "shell/device_profile.h"

namespace hideaway {

Needs HideawayRoot::needs() {
  Needs n;
  n.children = {"soundbutt", "soundtoggle", "forward.butt", "rewind.butt",
                "rewindbutt.buttRewind"};
  // The page stops reach their clips by path from the root: checked with the root's class.
  for (std::string& path : pageStopNeeds().children)
    if (std::find(n.children.begin(), n.children.end(), path) == n.children.end())
      n.children.push_back(std::move(path));
  n.labels = {"ipad", "iphone5", "ipod"};
  n.frames = 35;
  return n;
}

HideawayRoot::HideawayRoot(ClipRef self)
    : Behaviour(self), CacheHost(self.stage()->rasteriser()) {
  expose("screenWidth", screenWidth);
  expose("screenHeight", screenHeight);
  expose("originalWidth", originalWidth);
  expose("originalHeight", originalHeight);
  expose("diffy", diffy);
  expose("convertedWidth", convertedWidth);
  expose("farLeft", farLeft);
  expose("farRight", farRight);
  expose("ipad", ipad);
  expose("iphone5", iphone5);
  expose("ipod", ipod);
  expose("muteAll", muteAll);
  expose("cachedData", [this] { return static_cast<double>(cachedData().size()); });
  expose("setNow", setNow);
  expose("blopper", blopper);
  expose("goX", goX);
  expose("newx", newx);
  expose("oldx", oldx);
  expose("divvy", divvy);
  // The page stops bind the fields above, so they come after them.
  stops_ = std::make_unique<PageStops>(*this);

  script(1, [this] { startUp(); });
  script(kWaitingFrame, [this] { wait(); });
  script(kChoosingFrame, [this] { chooseLayout(); });
  script(kHighQualityLayout, [this] { layout(RenderQuality::High); });
  for (int frame : kLowQualityLayouts) script(frame, [this] { layout(RenderQuality::Low); });
}

HideawayRoot::~HideawayRoot() = default;

void HideawayRoot::startUp() {
  const ScreenMetrics m = measureScreen(stage().device().screen, stage().book().design);
  screenWidth = m.screenWidth;
  screenHeight = m.screenHeight;
  originalWidth = m.originalWidth;
  originalHeight = m.originalHeight;
  diffy = m.diffy;
  convertedWidth = m.convertedWidth;
  farLeft = m.farLeft;
  farRight = m.farRight;

  const DeviceClass device = classifyDevice(stage().device().fullScreen);
  ipad = device == DeviceClass::IPad;
  iphone5 = device == DeviceClass::IPhone5;
  ipod = device == DeviceClass::IPod;

  muteAll = 0;
  // Touches already arrive as touch points (begin, out, end), which the drag handles need.
  resetCache();
  setNow = 1;
  blopper = 3;
  goX = 0;
  divvy = 15;
  newx = 1;
  oldx = 0;
  // No stop: the root plays on through frames 2 to 12.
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
  if (ipad)
    self().gotoAndStop("ipad");
  else if (iphone5)
    self().gotoAndStop("iphone5");
  else
    self().gotoAndStop("ipod");
}

// The three layout frames do the same steps in the same order; only the quality differs.
void HideawayRoot::layout(RenderQuality quality) {
  ClipRef me = self();
  soundbutt_ = me.child("soundbutt");
  soundtoggle_ = me.child("soundtoggle");
  forward_ = me.child("forward");
  rewind_ = me.child("rewind");
  rewindbutt_ = me.child("rewindbutt");

  listen(soundbutt_, InputKind::Press, &HideawayRoot::muteToggle);
  soundbutt_.setX(farLeft);
  soundtoggle_.setX(farLeft);
  stage().quality = quality;
  listen(forward_.child("butt"), InputKind::Press, &HideawayRoot::goForward);
  listen(rewindbutt_.child("buttRewind"), InputKind::Press, &HideawayRoot::goRewind);
  listen(rewind_.child("butt"), InputKind::Press, &HideawayRoot::goBack);
  forward_.gotoAndPlay("in");
  rewind_.setX(farLeft);
  rewindbutt_.setX(farLeft);
  forward_.setX(farRight);
}

void HideawayRoot::goForward(const InputEvent&) { stops_->goForward(); }
void HideawayRoot::goBack(const InputEvent&) { stops_->goBack(); }
void HideawayRoot::goRewind(const InputEvent&) { stops_->goRewind(); }

}  // namespace hideaway
