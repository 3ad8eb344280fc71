#pragma once
// The stairs monster (panel7monster_296) in the stairs nest: it idles while the stairs stand
// open less than kOut frames, walks out talking once they reach it, loops its out pose while
// they stay there, and walks back in as soon as they fall below it. It never stops.
//
//   frames 3..59, odd      parent at kOut or more: to "walkout" and play
//   frame 61               parent below kOut: to "idle01" and play (the idle loop)
//   frames 62..104         head.mouth on frame 1: play it (it draws a line)
//   frames 63..183, odd    after the mouth: parent below kOut: to "close" and play
//   frames 87, 105         after the test: the sound bank's footsteps plays
//   frame 184              parent at kOut or more: to "idle02" and play (the out loop)
//   frames 190, 193        the sound bank's footsteps plays
//
// Labels: "idle01" before 61, "walkout" after 61, "idle02" before 184, "close" after 184; the
// close section runs to the last frame, from which the clip wraps into the idle loop.

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class StairsMonster : public Behaviour {
 public:
  static constexpr int kOut = 140;        // the stairs' frame from which the monster is out
  static constexpr int kIdleTest = 61;
  static constexpr int kOutLoopEnd = 184;
  static constexpr int kLastStep = 193;   // the last footstep of the close section
  static Needs needs();
  explicit StairsMonster(ClipRef self);

 private:
  bool out() const;  // the parent (the stairs nest) stands at kOut or more
  void step();       // the sound bank's footsteps plays
};

}  // namespace hideaway
