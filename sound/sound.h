#pragma once
// The sound subsystem's behaviours, entered into the book's registry.

namespace hideaway {

class Registry;

void registerSound(Registry& r);

}  // namespace hideaway
