#include "characters/characters.h"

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
  r.addKind("motherIntro", [](KindParams& p) {
    auto def = std::make_shared<const MotherIntroDef>(readMotherIntro(p));
    return Registry::Bound{MotherIntro::needs(*def), [def](ClipRef self) {
                             return std::make_unique<MotherIntro>(self, def);
                           }};
  });
  // The characters that follow the scene (scene_characters.h).
  registerSceneCharacters(r);
}

}  // namespace hideaway
