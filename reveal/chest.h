#pragma once
// The chest (pane4_129): holds the three drawer nests `drawer01` to `drawer03`. Its
// `chestOpen` is the drawers' lock: 1 while one drawer is dragged, set to 0 on frame 1.

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class Chest : public Behaviour {
 public:
  static Needs needs();
  explicit Chest(ClipRef self);

  int chestOpen = 0;  // "chestOpen"
};

}  // namespace hideaway
