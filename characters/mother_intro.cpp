/*
 * Keeps a mother hidden until the camera's strip stands in her window, lets her walk in, and
 * answers taps with one of two lines. The reader builds the definition, and setUp() on frame 1
 * binds mummy_, the number by which testCamera() and button1Click() pick her entries. Frame 1
 * therefore has to run before either of them.
 */
#include "characters/mother_intro.h"

#include "runtime/kind_params.h"

namespace hideaway {

MotherIntroDef readMotherIntro(KindParams& p) {
  MotherIntroDef d;
  for (KindParams& w : p.objects("near")) {
    MotherIntroDef::Window window;
    window.above = w.real("above", window.above, -1e9, 1e9);
    window.below = w.real("below", window.below, -1e9, 1e9);
    // One bound is enough: the side left out keeps its default of -1e300 or 1e300 and so stays
    // open.
    if (!w.has("above") && !w.has("below")) w.fail("below", "or \"above\" is needed");
    w.done();
    d.near.push_back(window);
  }
  if (!p.has("lines")) p.fail("lines", "is missing");
  for (KindParams& l : p.objects("lines")) {
    std::array<std::string, 2> two = {l.textRequired("first"), l.textRequired("second")};
    l.done();
    d.lines.push_back(two);
  }
  // button1Click() falls back on the last entry, and size() - 1 would wrap round on an empty list.
  if (d.lines.empty()) p.fail("lines", "must give each mother her two lines");
  d.strip = p.text("strip", d.strip);
  d.mouth = p.text("mouth", d.mouth);
  d.button = p.text("button", d.button);
  return d;
}

Needs MotherIntro::needs(const MotherIntroDef& def) {
  Needs n;
  n.children = {def.button, def.mouth};
  n.labels = {"hold"};
  n.frames = kStand;
  n.fromRoot = {def.strip};
  for (const auto& two : def.lines)
    for (const std::string& line : two) {
      Needs more;
      more.labelsAt = {{def.mouth, line}};
      n.merge(more);
    }
  return n;
}

MotherIntro::MotherIntro(ClipRef self, std::shared_ptr<const MotherIntroDef> def)
    : Behaviour(self), def_(std::move(def)) {
  script(1, [this] { setUp(); });
  script(kTest, [this] { testCamera(); });
  script(kShow, [this] { this->self().setVisible(true); });
  script(kStand, [this] {
    this->self().setVisible(true);
    this->self().stop();
  });
}

void MotherIntro::setUp() {
  // Without a holder behaviour mummy_ stays null and mummy() gives 0, a number that belongs to no
  // mother.
  ClipRef me = self();
  // The holder sets its mummy on its own frame 1, which runs before ours; read it when needed.
  if (Behaviour* holder = me.parent().behaviour()) mummy_ = holder->intField("mummy");
  listen(me.path(def_->button), InputKind::Tap, &MotherIntro::button1Click);
  me.setVisible(false);
  me.stop();
}

void MotherIntro::testCamera() {
  const double x = reach(def_->strip).x();
  const int which = mummy();
  bool near = true;
  // Mothers count from 1, so mother 2 reads entry 1. For 0 or a number past the list, near stays
  // true and she goes on untested.
  if (which >= 1 && which <= int(def_->near.size())) {
    const MotherIntroDef::Window& w = def_->near[std::size_t(which - 1)];
    near = x < w.below && x > w.above;
  }
  // The jump keeps her short of kShow, so she stays invisible while she waits.
  if (!near) self().gotoAndPlay("hold");
}

void MotherIntro::button1Click(const InputEvent&) {
  if (!self().visible()) return;
  ClipRef mouth = self().path(def_->mouth);
  if (mouth.frame() > kMouthIdleLast) return;
  const int draw = stage().random().choose(2);
  const int which = mummy();
  // With two entries, mother 1 gets index 0 and mother 2 index 1; 0 or 3 also gets index 1, the
  // last.
  const std::size_t mother = which >= 1 && which <= int(def_->lines.size())
                                 ? std::size_t(which - 1)
                                 : def_->lines.size() - 1;
  mouth.gotoAndPlay(def_->lines[mother][draw == 1 ? 0 : 1]);
}

}  // namespace hideaway
