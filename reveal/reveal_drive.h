#pragma once
// The reveal drive (`brain` of a reveal nest): turns the offset of the nest's handle into the
// nest's frame. One scheme for every drive class; the member gives axis, sign, maximum and
// followers (drive_members.h). Five frames:
//
//   1  rest: up1 = the nest (parent), up2 = its parent; SETframe 1, YO 0, hori 0, speed 0,
//      dragging 0; stop
//   2  drag step, divisor 5          3  go to 2 and play: one drag step per tick
//   4  if the nest shows frame 1, go to 1 and stop (rest); then the release step, divisor 15
//   5  go to 4 and play: one release step per tick
//
// The handle sends the drive to 2 (touch begin) or 4 (touch out) and writes `dragging`; the
// step itself never reads it. A step: target = the handle's coordinate on the member's axis,
// truncated toward zero, then negated if the member says so, clamped to 1..maximum; the nest
// moves a 1/divisor of the way there, at least one frame, never past it; then every follower
// goes to the nest's frame.

#include <vector>

#include "reveal/drive_members.h"
#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class RevealDrive : public Behaviour {
 public:
  static constexpr int kRest = 1, kDrag = 2, kRelease = 4;
  static constexpr int kDragDivisor = 5, kReleaseDivisor = 15;

  // The handle beside it and the member's followers beside its nest.
  static Needs needs(const DriveMember& member);
  RevealDrive(ClipRef self, const DriveMember& member);  // `member` outlives the clip

  // Fields shown by name: "SETframe", "YO", "hori", "speed", "dragging".
  int SETframe = 1;  // target frame of the current step
  int YO = 0;        // the nest's frame when the step began
  int hori = 0;      // SETframe - YO
  double speed = 0;  // the step, in frames
  int dragging = 0;  // 1 while a touch drags the handle; written by the handle holder

  const DriveMember& member() const { return member_; }

 private:
  void rest();
  void releaseTest();
  void step(int divisor);
  ClipRef handle();  // the nest's dragger.dragger

  const DriveMember& member_;
  ClipRef up1_, up2_;  // the nest and the nest's parent
  ClipRef handle_;
  std::vector<ClipRef> followers_;
};

// The handle's coordinate as a target frame before the clamp: truncated toward zero, then
// negated. Offsets beyond any frame count saturate instead of overflowing.
int signedTarget(double offset, bool negated);

}  // namespace hideaway
