#include "narration/narration.h"

#include "book/registry.h"

namespace hideaway {

void registerNarration(Registry& r) { (void)r; }

}  // namespace hideaway
