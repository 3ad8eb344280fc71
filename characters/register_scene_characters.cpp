#include "characters/scene_characters.h"

#include "characters/followers.h"
#include "characters/input_off.h"
#include "characters/mother_walker.h"
#include "characters/pot_monsters.h"
#include "characters/sock_head.h"
#include "characters/stairs_monster.h"
#include "characters/walkers.h"
#include "characters/world_strip.h"
#include "runtime/registry.h"

namespace hideaway {

void registerSceneCharacters(Registry& r) {
  r.add<StairsMonster>("panel7monster_296");
  r.add<FlowerpotMonster>("panel8monster1main_331");
  r.add<Bunny>("panel8monster2_312");
  r.add<FrontDoorHead>("panel5monsterheadb_213");
  r.add<StalkFollower>("panel9monsterstalk1_373");
  r.require("panel9monster_356", StalkFollower::ownerNeeds());
  r.add<MotherEye>("mommonsterfareye_418");
  r.add<MotherWalker>("motherwalker");
  r.add<ChildWalker>("childwalker");
  r.add<WalkerShadow>("walkershadow");
  r.add<SockHead>("sockxhead_454");
  r.add<Confetti>("confetti");
  r.add<WorldStrip>("characternestMenu_41");
  r.add("chairmonsternest_269", InputOffClip::needs({"head"}),
        [](ClipRef self) { return std::make_unique<InputOffClip>(self); });
  r.add("panel4monster1_155", InputOffClip::needs({"mouth", "kabuki1.mouth", "kabuki2.mouth"}),
        [](ClipRef self) { return std::make_unique<InputOffClip>(self); });
}

}  // namespace hideaway
