#pragma once
// The stairs monster, kind "stairsMonster", in the stairs nest: it idles while the stairs stand
// open less than `outAt` frames, walks out talking once they reach it, loops its out pose while
// they stay there, and walks back in as soon as they fall below it. It never stops.
//
//   frames 3..59, odd      parent at outAt or more: to "walkout" and play
//   frame 61               parent below outAt: to "idle01" and play (the idle loop)
//   frames 62..104         `mouth` on frame 1: play it (it draws a line)
//   frames 63..183, odd    after the mouth: parent below outAt: to "close" and play
//   frames 87, 105         after the test: `footsteps` (from the root) plays
//   frame 184              parent at outAt or more: to "idle02" and play (the out loop)
//   frames 190, 193        `footsteps` plays
//
// Labels: "idle01" before 61, "walkout" after 61, "idle02" before 184, "close" after 184; the
// close section runs to the last frame, from which the clip wraps into the idle loop.

#include <memory>
#include <string>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

// {"kind": "stairsMonster", "outAt": F, "mouth": PATH, "footsteps": PATH from the root}
struct StairsMonsterDef {
  int outAt = 140;                              // the stairs' frame from which it is out
  std::string mouth = "head.mouth";             // its talk clip
  std::string footsteps = "soundbank.footsteps";  // the step sound it plays
};

StairsMonsterDef readStairsMonster(KindParams& p);

class StairsMonster : public Behaviour {
 public:
  static constexpr int kIdleTest = 61;
  static constexpr int kOutLoopEnd = 184;
  static constexpr int kLastStep = 193;   // the last footstep of the close section
  static Needs needs(const StairsMonsterDef& def);
  StairsMonster(ClipRef self, std::shared_ptr<const StairsMonsterDef> def);

 private:
  bool out() const;  // the parent (the stairs nest) stands at outAt or more
  void step();       // the footsteps play

  std::shared_ptr<const StairsMonsterDef> def_;
};

}  // namespace hideaway
