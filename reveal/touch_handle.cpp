#include "reveal/touch_handle.h"

#include "reveal/chest.h"
#include "reveal/reveal_drive.h"

namespace hideaway {

Needs TouchHandle::needs() {
  Needs n;
  n.children = {"dragger"};
  return n;
}

TouchHandle::TouchHandle(ClipRef self, HandleKind kind) : Behaviour(self), kind_(kind) {
  // The ball and closet kinds play on: if their clip has more frames it loops, and each pass
  // through frame 1 listens again, which changes nothing.
  script(1, [this] {
    listenToHandle();
    if (kind_ == HandleKind::Drawers) this->self().stop();
  });
}

void TouchHandle::listenToHandle() {
  handle_ = self().child("dragger");
  listen(handle_, InputKind::TouchBegin, &TouchHandle::onTouchBegin);
  listen(handle_, InputKind::TouchOut, &TouchHandle::onTouchEnd);
}

ClipRef TouchHandle::brain() {
  if (!brain_) brain_ = self().parent().child("brain");
  return brain_;
}

RevealDrive* TouchHandle::drive() { return brain().as<RevealDrive>(); }

Chest* TouchHandle::chest() { return self().parent().parent().as<Chest>(); }

void TouchHandle::narrationInput(bool on) {
  if (!megatext_) megatext_ = reach("cam1.megatext");
  megatext_.setInput(on);
  megatext_.setInputChildren(on);
}

void TouchHandle::onTouchBegin(const InputEvent& e) {
  const bool drawer = kind_ == HandleKind::Drawers;
  Chest* lock = drawer ? chest() : nullptr;
  if (lock && lock->chestOpen != 0) return;  // another drawer is being dragged
  if (drawer) self().parent().bringToTop();  // drawn over the other drawers
  stage().startTouchDrag(e.touchId, e.target);
  // The go-to runs the first step at once, while `dragging` is still 0.
  brain().gotoAndPlay(RevealDrive::kDrag);
  if (RevealDrive* d = drive()) d->dragging = 1;
  if (kind_ == HandleKind::Closet) narrationInput(false);
  if (drawer) {
    if (lock) lock->chestOpen = 1;
    handle_.setScale(kHeldScale, kHeldScale);
  }
}

void TouchHandle::onTouchEnd(const InputEvent& e) {
  stage().stopTouchDrag(e.touchId, e.target);
  handle_.setY(kRest);
  handle_.setX(kRest);
  // The release's first step runs within the go-to, while `dragging` is still 1.
  if (brain().frame() != RevealDrive::kRest) brain_.gotoAndPlay(RevealDrive::kRelease);
  if (RevealDrive* d = drive()) d->dragging = 0;
  if (kind_ == HandleKind::Closet) narrationInput(true);
  if (kind_ == HandleKind::Drawers) {
    // Freed whoever's touch left: a refused finger's lift frees the lock too.
    if (Chest* lock = chest()) lock->chestOpen = 0;
    handle_.setScale(kLetGoScale, kLetGoScale);
  }
}

}  // namespace hideaway
