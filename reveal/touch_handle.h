#pragma once
// The handle holder (`dragger` of a reveal nest) and its handle (its own child `dragger`),
// in three kinds that share one scheme:
//
//   kind     class                  touch begin adds              touch out adds      frame 1
//   ball     touchdragball_480      nothing                       nothing             listen, play on
//   closet   touchdragcloset_246    input off for cam1.megatext   input on again      listen, play on
//   drawers  touchdragdrawers_136   only while chestOpen is 0;    chestOpen 0;        listen, stop
//                                   nest to the chest's top;      handle scale 0.6
//                                   chestOpen 1; scale 1.5
//
// Touch begin: drag the touched object with that touch point (keeping the finger's offset),
// send the drive (`brain`) to its drag loop, set its `dragging` to 1. Touch out (the finger
// lifted, or sliding off the handle; any touch point): stop that point's drag, put the handle
// at y 1 then x 1, start the release loop unless the drive rests on frame 1, `dragging` 0.

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class RevealDrive;
class Chest;

enum class HandleKind { Ball, Closet, Drawers };

class TouchHandle : public Behaviour {
 public:
  static constexpr double kRest = 1;                      // the handle's rest point (1, 1)
  static constexpr double kHeldScale = 1.5, kLetGoScale = 0.6;  // drawers only

  static Needs needs();
  TouchHandle(ClipRef self, HandleKind kind);

  void onTouchBegin(const InputEvent& e);
  void onTouchEnd(const InputEvent& e);  // bound to touch out, not touch end

 private:
  void listenToHandle();
  ClipRef brain();  // the nest's `brain`
  RevealDrive* drive();
  Chest* chest();           // the drawer's grandparent (drawers kind)
  void narrationInput(bool on);  // closet kind: cam1.megatext and its children

  HandleKind kind_;
  ClipRef handle_, brain_, megatext_;
};

}  // namespace hideaway
