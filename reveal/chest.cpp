#include "reveal/chest.h"

namespace hideaway {

Needs Chest::needs() {
  Needs n;
  n.children = {"drawer01", "drawer02", "drawer03"};
  return n;
}

Chest::Chest(ClipRef self) : Behaviour(self) {
  expose("chestOpen", chestOpen);
  script(1, [this] { chestOpen = 0; });
}

}  // namespace hideaway
