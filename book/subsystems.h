#pragma once
// Each subsystem adds its behaviours to the registry here.

namespace hideaway {

class Registry;

void registerSubsystems(Registry& r);

}  // namespace hideaway
