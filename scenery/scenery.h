#pragma once
// The scenery subsystem's behaviours, entered into the book's registry.

namespace hideaway {

class Registry;

void registerScenery(Registry& r);

}  // namespace hideaway
