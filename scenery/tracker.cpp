#include "scenery/tracker.h"

#include <array>
#include <cmath>
#include <string>

#include "shell/root_state.h"

namespace hideaway {

namespace {
constexpr std::array<std::string_view, 3> kBedStill = {"bedfront", "bedtop", "bedback"};

void inputOff(ClipRef c) {
  c.setInput(false);
  c.setInputChildren(false);
}

// p truncated toward zero. Positions far beyond any strip's reach (and one that is not a
// number) are held at +-1e6 first, so that the conversion stays in range; the clamps to the
// bands then give the same frames as the unheld value would.
int truncated(double p) {
  constexpr double kFar = 1e6;
  if (!(p > -kFar)) return -static_cast<int>(kFar);
  if (p > kFar) return static_cast<int>(kFar);
  return static_cast<int>(p);
}

int clamped(int f, int lo, int hi) { return f < lo ? lo : f > hi ? hi : f; }
}  // namespace

TrackerDef readTracker(KindParams& p) {
  TrackerDef d;
  if (p.flag("fine", false)) d.kind = TrackerKind::Fine;
  const std::string step = p.choice(
      "step", "none", {"none", "inputOff", "firstMother", "secondMother", "bedInputOff", "rugMask"});
  d.step = step == "inputOff"       ? TrackerStep::InputOff
           : step == "firstMother"  ? TrackerStep::FirstMother
           : step == "secondMother" ? TrackerStep::SecondMother
           : step == "bedInputOff"  ? TrackerStep::BedInputOff
           : step == "rugMask"      ? TrackerStep::RugMask
                                    : TrackerStep::None;
  return d;
}

Needs Tracker::needs(const TrackerDef& def) {
  Needs n;
  n.frames = frameCount(def.kind);
  if (def.step == TrackerStep::BedInputOff) n.children.assign(kBedStill.begin(), kBedStill.end());
  if (def.step == TrackerStep::RugMask) n.children = {"rug.rug", "rugmask"};
  return n;
}

Tracker::Tracker(ClipRef clip, const TrackerDef& def) : Behaviour(clip), def_(def) {
  frames_ = frameCount(def.kind);
  backLast_ = frames_ / 2;
  expose("divvy", divvy_);
  expose("shifter", shifter_);
  expose("fullframe", fullframe_);
  if (def.step == TrackerStep::FirstMother || def.step == TrackerStep::SecondMother)
    expose("mummy", mummy_);
  script(1, [this] { setUp(); });
}

void Tracker::firstStep() {
  switch (def_.step) {
    case TrackerStep::FirstMother: mummy_ = 1; break;
    case TrackerStep::SecondMother: mummy_ = 2; break;
    case TrackerStep::BedInputOff:
      for (std::string_view name : kBedStill) inputOff(self().child(name));
      break;
    case TrackerStep::RugMask: self().path("rug.rug").setMask(self().child("rugmask")); break;
    case TrackerStep::None:
    case TrackerStep::InputOff: break;
  }
}

// Runs on every entry to frame 1; the trackers never go there again once they track.
void Tracker::setUp() {
  firstStep();
  state_ = rootState(stage());
  strip_ = self().parent();
  if (state_) {
    divvy_ = def_.kind == TrackerKind::Fine ? state_->divvy / 4.0 : double(state_->divvy);
    shifter_ = self().x() / divvy_ + (def_.kind == TrackerKind::Fine ? 240 : 60);
    fullframe_ = 0;
    everyTick(&Tracker::trackFrame);
  }
  if (def_.step == TrackerStep::InputOff) inputOff(self());
  self().stop();
}

void Tracker::trackFrame() {
  const double p = strip_.x() / divvy_ + shifter_;
  if (state_->newx > state_->oldx) {  // last turn back
    fullframe_ = clamped(truncated(p), 2, backLast_);
  } else if (state_->newx < state_->oldx) {  // last turn forward
    // Truncate first, then subtract from N, clamp last: p = 59.5 gives 240 - 59 = 181.
    fullframe_ = clamped(frames_ - truncated(p), backLast_ + 1, frames_);
  } else {
    return;
  }
  self().gotoAndStop(fullframe_);
}

}  // namespace hideaway
