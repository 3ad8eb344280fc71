#include "characters/characters.h"

#include "characters/cat.h"
#include "characters/cuckoo.h"
#include "characters/fish_bowl.h"
#include "characters/input_off.h"
#include "characters/mother_intro.h"
#include "characters/scene_characters.h"
#include "characters/title_monster.h"
#include "runtime/registry.h"

namespace hideaway {

void registerCharacters(Registry& r) {
  // The tap characters.
  r.add<Cat>("cat_181");
  r.add<CatHead>("catheadkabuki_186");
  r.add("catbodybreathe_182", InputOffClip::needs({}),
        [](ClipRef self) { return std::make_unique<InputOffClip>(self); });
  r.add<FishBowl>("fishbowlnest_377");
  r.add<Fish>("fishinbowl_378");
  r.add<Cuckoo>("panel2cuckoo_77");
  r.add<CuckooBeak>("panel2cuckoobeak_92");
  r.add<MotherIntro>("mommyintronest_392");
  r.add<TitleMonster>("titlemonster");
  // The characters that follow the scene (scene_characters.h).
  registerSceneCharacters(r);
}

}  // namespace hideaway
