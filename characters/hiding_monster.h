#pragma once
// The monsters that rest until their furniture is all but open, kind "hidingMonster" (the
// flowerpot monster, the bunny under the rug). Each reveal sends its monster to frame 2 and
// plays it when it reaches its frame 100; the monster then loops while its nest stands at
// `shownAt` or more, hides (its "close" section) once the nest falls below, and wraps to frame
// 1, which stops it.
//
//   frame 1                       input off for the clip and its children (with `inputOff`);
//                                 stop
//   frames tests[0]..tests[1],    parent below shownAt: to "close" and play
//   every second one
//   frame loopEnd                 with `testAtLoopEnd` parent below shownAt: to "close" and
//                                 play; otherwise to "loop" and play
//
// "loop" lies inside the band of test frames, "close" after the last one.

#include <memory>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

// {"kind": "hidingMonster", "tests": [from, to], "loopEnd": F, "shownAt": F, "inputOff": B,
//  "testAtLoopEnd": B}
struct HidingMonsterDef {
  int shownAt = 90;            // the nest's frame from which it stays out
  int testFrom = 0, testTo = 0;  // the band of test frames, every second one
  int loopEnd = 0;             // the last frame of the loop
  bool testAtLoopEnd = false;  // the loop's end tests too (else it always loops)
  bool inputOff = false;       // frame 1 takes its input off
};

HidingMonsterDef readHidingMonster(KindParams& p);

class HidingMonster : public Behaviour {
 public:
  static Needs needs(const HidingMonsterDef& def);
  HidingMonster(ClipRef self, std::shared_ptr<const HidingMonsterDef> def);

 private:
  bool hidden() const;  // the nest stands below shownAt

  std::shared_ptr<const HidingMonsterDef> def_;
};

}  // namespace hideaway
