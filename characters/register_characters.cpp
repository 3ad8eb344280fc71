#include "characters/characters.h"

#include "characters/scene_characters.h"
#include "runtime/registry.h"

namespace hideaway {

void registerCharacters(Registry& r) {
  // The characters that follow the scene (scene_characters.h).
  registerSceneCharacters(r);
}

}  // namespace hideaway
