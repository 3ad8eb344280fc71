/*
 * Scripts two clips: a head that loops until the exposed `bow_` is nonzero on the test frame, and
 * a confetti clip that stops on frame 1.
 */
#include "characters/sock_head.h"

namespace hideaway {

Needs SockHead::needs() {
  Needs n;
  n.children = {"mouth"};
  n.labels = {"loop1"};
  n.frames = kBowEnd;
  return n;
}

SockHead::SockHead(ClipRef clip) : Behaviour(clip) {
  expose("bow", bow_);
  script(1, [this] { bow_ = 0; });
  script(kClear, [this] { bow_ = 0; });
  script(kBowTest, [this] {
    if (bow_ == 0) self().gotoAndPlay("loop1");
  });
  script(kBowEnd, [this] { self().gotoAndPlay("loop1"); });
}

Confetti::Confetti(ClipRef clip) : Behaviour(clip) {
  script(1, [this] { self().stop(); });
}

}  // namespace hideaway
