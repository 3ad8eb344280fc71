#include "characters/stairs_monster.h"

namespace hideaway {

Needs StairsMonster::needs() {
  Needs n;
  n.children = {"head.mouth"};
  n.labels = {"idle01", "walkout", "idle02", "close"};
  n.frames = kLastStep;
  n.fromRoot = {"soundbank.footsteps"};
  return n;
}

StairsMonster::StairsMonster(ClipRef clip) : Behaviour(clip) {
  script(3, 59, 2, [this] {
    if (out()) self().gotoAndPlay("walkout");
  });
  script(kIdleTest, [this] {
    if (!out()) self().gotoAndPlay("idle01");
  });
  // The mouth test comes before the close test on the frames that have both.
  script(62, 104, [this] {
    ClipRef mouth = self().path("head.mouth");
    if (mouth.frame() == 1) mouth.play();
  });
  script(63, 183, 2, [this] {
    if (!out()) self().gotoAndPlay("close");
  });
  script(87, [this] { step(); });
  script(105, [this] { step(); });
  script(kOutLoopEnd, [this] {
    if (out()) self().gotoAndPlay("idle02");
  });
  script(190, [this] { step(); });
  script(kLastStep, [this] { step(); });
}

bool StairsMonster::out() const { return self().parent().frame() >= kOut; }

void StairsMonster::step() { reach("soundbank.footsteps").play(); }

}  // namespace hideaway
