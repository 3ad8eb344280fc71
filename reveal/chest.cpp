/*
 * Requires the named drawers as children and exposes their lock, which frame 1 clears.
 */
#include "reveal/chest.h"

namespace hideaway {

Needs Chest::needs(const std::vector<std::string>& drawers) {
  Needs n;
  n.children = drawers;
  return n;
}

Chest::Chest(ClipRef self) : Behaviour(self) {
  expose("chestOpen", chestOpen);
  script(1, [this] { chestOpen = 0; });
}

}  // namespace hideaway
