#pragma once
// The narration subsystem's behaviours, entered into the book's registry.

namespace hideaway {

class Registry;

void registerNarration(Registry& r);

}  // namespace hideaway
