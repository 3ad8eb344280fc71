/*
 * Turns a clip's place on the stage into its volume and pan. Frame 1 finds the root's mute flag
 * and installs soundCheck, which goes on following the clip after the timeline has stopped on
 * frame 1 or 2, as the definition chooses.
 */
#include "sound/sound_field.h"

#include <cmath>

#include "runtime/kind_params.h"
#include "shell/root_state.h"

namespace hideaway {

SoundFieldDef readSoundField(KindParams& p) {
  SoundFieldDef d;
  d.span = p.real("span", d.span, 1, 1e9);
  d.mutes = p.flag("mutes", d.mutes);
  d.divisor = p.real("divisor", d.divisor, 0.001, 1e6);
  d.stopOn = p.whole("stopOn", d.stopOn, 1, 2);
  return d;
}

Needs SoundField::needs(const SoundFieldDef& kind) {
  Needs n;
  n.frames = kind.stopsOnTwo() ? 2 : 1;
  return n;
}

SoundField::SoundField(ClipRef self, const SoundFieldDef& kind) : Behaviour(self), kind_(kind) {
  expose("loudness", loudness_);
  expose("pan", pan_);
  expose("globalPoint", globalPoint_.x);  // the point's x, the one the formula uses
  expose("globalPointX", globalPoint_.x);
  expose("globalPointY", globalPoint_.y);

  script(1, [this] {
    // With no root state the pointer stays on unmuted_, so soundCheck can read through it without
    // a null test.
    if (const RootState* state = rootState(stage())) muteAll_ = &state->muteAll;
    if (kind_.stopsOnTwo()) this->self().setSoundTransform({0, 0});
    everyTick(&SoundField::soundCheck);
    if (!kind_.stopsOnTwo()) this->self().stop();
  });
  if (kind_.stopsOnTwo()) script(2, [this] { this->self().stop(); });
}

void SoundField::soundCheck() {
  globalPoint_ = self().toStage({0, 0});
  double x = globalPoint_.x;
  // With span 2000, x = 1536 gives loudness 1 - 1024 / 2000 = 0.488 and pan 1536 / 512 - 1 = 2.
  loudness_ = std::fabs(kFieldCentreX - x);
  loudness_ = 1 - loudness_ / kind_.span;
  if (loudness_ < 0 || (kind_.mutes && *muteAll_ == 1)) loudness_ = 0;
  pan_ = x / kFieldCentreX - 1;
  self().setSoundTransform({loudness_ / kind_.divisor, pan_});
}

Needs LateLoop::needs() {
  Needs n;
  n.frames = 2;
  return n;
}

LateLoop::LateLoop(ClipRef self) : Behaviour(self) {
  script(2, [this] { this->self().stop(); });
}

}  // namespace hideaway
