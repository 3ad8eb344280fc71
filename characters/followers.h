#pragma once
// Clips that take their frame from a clip near them.
//
//   FrontDoorHead (panel5monsterheadb_213), in `head` of the front door nest
//     frame kLoopEnd   grandparent (the nest) on frame 1: to frame 1 and play, so the head
//                      loops 1..kLoopEnd while the door is shut; otherwise it plays on
//   StalkFollower (panel9monsterstalk1_373), in the fireplace monster nest
//     frame 1          to the frame its sibling `monster` stands on, and play: it takes the
//                      monster's frame once, when it is created, and runs freely after that
//   MotherEye (mommonsterfareye_418)
//     frame 400        to "mainloop" and play (the first pass runs 1..400)
//     frame 475        to "tiredreturn" and play. The book has no state that would send it to
//                      "tiredloop", so the eye always comes back from its tired look; the
//                      label is kept for an author who adds one.

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class FrontDoorHead : public Behaviour {
 public:
  static constexpr int kLoopEnd = 60;
  static Needs needs();
  explicit FrontDoorHead(ClipRef self);
};

class StalkFollower : public Behaviour {
 public:
  // What the nest that holds a stalk must hold beside it.
  static Needs ownerNeeds();
  static Needs needs() { return {}; }
  explicit StalkFollower(ClipRef self);
};

class MotherEye : public Behaviour {
 public:
  static constexpr int kMain = 400;
  static constexpr int kTired = 475;
  static Needs needs();
  explicit MotherEye(ClipRef self);
};

}  // namespace hideaway
