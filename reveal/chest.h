#pragma once
// A chest of drawers (kind "drawerChest"): holds its drawer nests, named in its "drawers". Its
// `chestOpen` is the drawers' lock: 1 while one drawer is dragged, set to 0 on frame 1.

#include <string>
#include <vector>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class Chest : public Behaviour {
 public:
  static Needs needs(const std::vector<std::string>& drawers);
  explicit Chest(ClipRef self);

  int chestOpen = 0;  // "chestOpen"
};

}  // namespace hideaway
