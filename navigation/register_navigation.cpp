#include "navigation/navigation.h"

#include "book/registry.h"

namespace hideaway {

void registerNavigation(Registry& r) { (void)r; }

}  // namespace hideaway
