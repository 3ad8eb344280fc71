#pragma once
// Clips that take their frame from a clip near them.
//
//   kind "loopUntilOpened" (the front door's head), {"loopEnd": F}
//     frame loopEnd    grandparent (the nest) on frame 1: to frame 1 and play, so the clip
//                      loops 1..loopEnd while the door is shut; otherwise it plays on
//   kind "takeSiblingFrame" (the fireplace stalk), {"sibling": NAME}
//     frame 1          to the frame its sibling stands on, and play: it takes the sibling's
//                      frame once, when it is created, and runs freely after that

#include <memory>
#include <string>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

struct LoopUntilOpenedDef {
  int loopEnd = 60;
};

LoopUntilOpenedDef readLoopUntilOpened(KindParams& p);

class LoopUntilOpened : public Behaviour {
 public:
  static Needs needs(const LoopUntilOpenedDef& def);
  LoopUntilOpened(ClipRef self, const LoopUntilOpenedDef& def);

 private:
  LoopUntilOpenedDef def_;
};

struct TakeSiblingFrameDef {
  std::string sibling;  // the child of its parent whose frame it takes
};

TakeSiblingFrameDef readTakeSiblingFrame(KindParams& p);

class TakeSiblingFrame : public Behaviour {
 public:
  // The sibling, checked in every class that places the clip.
  static Needs needs(const TakeSiblingFrameDef& def);
  TakeSiblingFrame(ClipRef self, std::shared_ptr<const TakeSiblingFrameDef> def);

 private:
  std::shared_ptr<const TakeSiblingFrameDef> def_;
};

}  // namespace hideaway
