#pragma once
// The shell subsystem's behaviours, entered into the book's registry.

namespace hideaway {

class Registry;

void registerShell(Registry& r);

}  // namespace hideaway
