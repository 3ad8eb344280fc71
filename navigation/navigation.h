#pragma once
// The navigation subsystem's behaviours, entered into the book's registry.

namespace hideaway {

class Registry;

void registerNavigation(Registry& r);

}  // namespace hideaway
