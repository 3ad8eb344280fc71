/*
 * Drives a clip by its parent's frame: scripts on set frames ask `out()`, which stores nothing,
 * and either jump to another section of the timeline or let it play on.
 */
#include "characters/stairs_monster.h"

#include "runtime/kind_params.h"
#include "runtime/limits.h"

namespace hideaway {

StairsMonsterDef readStairsMonster(KindParams& p) {
  StairsMonsterDef d;
  d.outAt = p.whole("outAt", d.outAt, 1, limits::kMaxFrames);
  d.mouth = p.text("mouth", d.mouth);
  d.footsteps = p.text("footsteps", d.footsteps);
  return d;
}

Needs StairsMonster::needs(const StairsMonsterDef& def) {
  Needs n;
  n.children = {def.mouth};
  n.labels = {"idle01", "walkout", "idle02", "close"};
  // 193 lies past every other scripted frame, so this one number covers them all.
  n.frames = kLastStep;
  n.fromRoot = {def.footsteps};
  return n;
}

StairsMonster::StairsMonster(ClipRef clip, std::shared_ptr<const StairsMonsterDef> def)
    : Behaviour(clip), def_(std::move(def)) {
  script(3, 59, 2, [this] {
    if (out()) self().gotoAndPlay("walkout");
  });
  script(kIdleTest, [this] {
    if (!out()) self().gotoAndPlay("idle01");
  });
  // The mouth test comes before the close test on the frames that have both.
  script(62, 104, [this] {
    // Only a mouth standing on frame 1 is started, so a line under way is not disturbed.
    ClipRef mouth = self().path(def_->mouth);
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

// Reaching `outAt` counts as out: with 140, frame 139 is in and frame 140 is out.
bool StairsMonster::out() const { return self().parent().frame() >= def_->outAt; }

void StairsMonster::step() { reach(def_->footsteps).play(); }

}  // namespace hideaway
