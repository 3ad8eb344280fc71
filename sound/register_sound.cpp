#include "sound/sound.h"

#include "book/registry.h"

namespace hideaway {

void registerSound(Registry& r) { (void)r; }

}  // namespace hideaway
