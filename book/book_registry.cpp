// The one place where every subsystem's behaviours enter the registry.
#include "book/registry.h"
#include "book/subsystems.h"

namespace hideaway {

const Registry& bookRegistry() {
  static const Registry registry = [] {
    Registry r;
    registerSubsystems(r);
    return r;
  }();
  return registry;
}

}  // namespace hideaway
