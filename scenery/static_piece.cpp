/*
 * Each piece is just the frame scripts its constructor registers; no state is kept between frames.
 */
#include "scenery/static_piece.h"

namespace hideaway {

namespace {
void inputOff(ClipRef c) {
  c.setInput(false);
  c.setInputChildren(false);
}
}  // namespace

InputOffPiece::InputOffPiece(ClipRef clip) : Behaviour(clip) {
  script(1, [this] {
    inputOff(self());
    self().stop();
  });
}

Needs LoopingPiece::needs() {
  Needs n;
  // The jump back is scripted on this frame, so a shorter clip would never reach it and loop
  // through frame 1.
  n.frames = kLoopEnd;
  return n;
}

LoopingPiece::LoopingPiece(ClipRef clip) : Behaviour(clip) {
  script(1, [this] { inputOff(self()); });  // and it plays on
  script(kLoopEnd, [this] { self().gotoAndPlay(kLoopFirst); });
}

Follower::Follower(ClipRef clip) : Behaviour(clip) {
  script(1, [this] { self().stop(); });
}

}  // namespace hideaway
