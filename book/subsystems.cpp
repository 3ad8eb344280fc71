#include "book/subsystems.h"

#include "book/registry.h"

namespace hideaway {

void registerSubsystems(Registry& r) { (void)r; }

}  // namespace hideaway
