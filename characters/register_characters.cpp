#include "characters/characters.h"

#include "characters/input_off.h"
#include "characters/mother_intro.h"
#include "characters/scene_characters.h"
#include "characters/tap_character.h"
#include "runtime/kind_params.h"
#include "runtime/registry.h"

namespace hideaway {

namespace {
Registry::Bind tapKind(bool tapped) {
  return [tapped](KindParams& p) {
    auto def = std::make_shared<const TapCharacterDef>(readTapCharacter(p, tapped));
    return Registry::Bound{TapCharacter::needs(*def), [def](ClipRef self) {
                             return std::make_unique<TapCharacter>(self, def);
                           }};
  };
}
}  // namespace

void registerCharacters(Registry& r) {
  // The tap characters and their parts are content: "behaviour" objects of these kinds.
  r.addKind("tapCharacter", tapKind(true));
  r.addKind("cues", tapKind(false));
  r.add<MotherIntro>("mommyintronest_392");
  // The characters that follow the scene (scene_characters.h).
  registerSceneCharacters(r);
}

}  // namespace hideaway
