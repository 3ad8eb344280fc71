#include "characters/mother_intro.h"

namespace hideaway {

Needs MotherIntro::needs() {
  Needs n;
  n.children = {"button1", "mommy", "mommy.head.mouth"};
  n.labels = {"hold"};
  n.frames = kStand;
  n.fromRoot = {"cam1.cam2"};  // the strip, whose x says where the camera stands
  return n;
}

MotherIntro::MotherIntro(ClipRef self) : Behaviour(self) {
  script(1, [this] { setUp(); });
  script(kTest, [this] { testCamera(); });
  script(kShow, [this] { this->self().setVisible(true); });
  script(kStand, [this] {
    this->self().setVisible(true);
    this->self().stop();
  });
}

void MotherIntro::setUp() {
  ClipRef me = self();
  // The holder sets its mummy on its own frame 1, which runs before ours; read it when needed.
  if (Behaviour* holder = me.parent().behaviour()) mummy_ = holder->intField("mummy");
  listen(me.child("button1"), InputKind::Tap, &MotherIntro::button1Click);
  me.setVisible(false);
  me.stop();
}

void MotherIntro::testCamera() {
  const double x = reach("cam1.cam2").x();
  bool near = true;
  switch (mummy()) {
    case 1: near = x < -700 && x > -900; break;
    case 2: near = x < -9500; break;
    default: break;
  }
  if (!near) self().gotoAndPlay("hold");
}

void MotherIntro::button1Click(const InputEvent&) {
  if (!self().visible()) return;
  ClipRef mouth = self().path("mommy.head.mouth");
  if (mouth.frame() > kMouthIdleLast) return;
  const int draw = stage().random().choose(2);
  const bool first = mummy() == 1;
  const char* line = draw == 1 ? (first ? "talk01" : "talk03") : (first ? "talk02" : "talk04");
  mouth.gotoAndPlay(line);
}

}  // namespace hideaway
