/*
 * Moves a nest a fraction of the way towards its handle on each scripted step. Frames 2 and 4 do a
 * step and the frame after each sends the clip back, so stepping repeats until something moves the
 * playhead elsewhere; release ends by itself once the nest shows frame 1. rest() has to run before
 * any step, since it fills up1_ and up2_, which step() and handle() use unchecked.
 */
#include "reveal/reveal_drive.h"

#include <algorithm>
#include <cmath>

namespace hideaway {

int signedTarget(double offset, bool negated) {
  // NaN compares false with both limits, so the clamp would pass it on to an int conversion that
  // is undefined for it.
  if (std::isnan(offset)) offset = 0;
  constexpr double kLimit = 1e9;  // far beyond any maximum; keeps the conversion defined
  int truncated = static_cast<int>(std::clamp(offset, -kLimit, kLimit));
  return negated ? -truncated : truncated;
}

Needs RevealDrive::needs(const DriveMember& member) {
  Needs n;
  n.frames = 5;
  n.children.emplace_back("^.dragger.dragger");
  for (const std::string& f : member.followers) n.children.push_back("^.^." + f);
  return n;
}

RevealDrive::RevealDrive(ClipRef self, const DriveMember& member)
    : Behaviour(self), member_(member), followers_(member.followers.size()) {
  expose("SETframe", SETframe);
  expose("YO", YO);
  expose("hori", hori);
  expose("speed", speed);
  expose("dragging", dragging);
  script(kRest, [this] { rest(); });
  script(kDrag, [this] { step(kDragDivisor); });
  script(kDrag + 1, [this] { this->self().gotoAndPlay(kDrag); });
  script(kRelease, [this] { releaseTest(); });
  script(kRelease + 1, [this] { this->self().gotoAndPlay(kRelease); });
}

void RevealDrive::rest() {
  up1_ = self().parent();
  up2_ = up1_.parent();
  SETframe = 1;
  YO = 0;
  hori = 0;
  speed = 0;
  dragging = 0;
  self().stop();
}

void RevealDrive::releaseTest() {
  if (up1_.frame() == 1) self().gotoAndStop(kRest);
  // The step runs in any case: at rest the handle is back at (1, 1), so it moves nothing.
  step(kReleaseDivisor);
}

ClipRef RevealDrive::handle() {
  if (!handle_) handle_ = up1_.path("dragger.dragger");
  return handle_;
}

void RevealDrive::step(int divisor) {
  ClipRef h = handle();
  SETframe = signedTarget(member_.axis == Axis::X ? h.x() : h.y(), member_.negated);
  if (SETframe > member_.maximum)
    SETframe = member_.maximum;
  else if (SETframe < 1)
    SETframe = 1;
  YO = up1_.frame();
  hori = SETframe - YO;
  speed = static_cast<double>(hori) / divisor;
  // With divisor 5, YO 10 and SETframe 12 give speed 0.4; unraised, 10.4 would truncate to 10 and
  // the nest would never arrive.
  if (speed > 0 && speed < 1)
    speed = 1;
  else if (speed < 0 && speed > -1)
    speed = -1;
  // YO + speed lies between YO and SETframe, so it is at least 1: truncation rounds it down.
  up1_.gotoAndStop(static_cast<int>(YO + speed));
  const int shown = up1_.frame();
  for (std::size_t i = 0; i < followers_.size(); ++i) {
    ClipRef& f = followers_[i];
    // Slot i belongs to member_.followers[i]; a ref that tests false is looked up again.
    if (!f) f = up2_.child(member_.followers[i]);
    f.gotoAndStop(shown);
  }
}

}  // namespace hideaway
