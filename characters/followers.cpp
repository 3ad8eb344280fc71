#include "characters/followers.h"

namespace hideaway {

Needs FrontDoorHead::needs() {
  Needs n;
  n.children = {"mouth", "mouthclone"};
  n.frames = kLoopEnd + 1;  // a head that ended on kLoopEnd could not play on past it
  return n;
}

FrontDoorHead::FrontDoorHead(ClipRef clip) : Behaviour(clip) {
  script(kLoopEnd, [this] {
    if (self().parent().parent().frame() == 1) self().gotoAndPlay(1);
  });
}

Needs StalkFollower::ownerNeeds() {
  Needs n;
  n.children = {"monster"};
  return n;
}

StalkFollower::StalkFollower(ClipRef clip) : Behaviour(clip) {
  script(1, [this] {
    ClipRef me = self();
    me.gotoAndPlay(me.parent().child("monster").frame());
  });
}

Needs MotherEye::needs() {
  Needs n;
  n.labels = {"mainloop", "tiredloop", "tiredreturn"};
  n.frames = kTired;
  return n;
}

MotherEye::MotherEye(ClipRef clip) : Behaviour(clip) {
  script(kMain, [this] { self().gotoAndPlay("mainloop"); });
  script(kTired, [this] { self().gotoAndPlay("tiredreturn"); });
}

}  // namespace hideaway
