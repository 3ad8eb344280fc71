#pragma once
// The characters that follow the scene rather than a tap: the monsters that walk out of their
// furniture and hide again, the walkers with their footsteps and shadows, the sock head's bow
// and the world strip's opening frames.
//
//   stairs_monster.h  StairsMonster (panel7monster_296): out at the stairs' frame 140
//   pot_monsters.h    FlowerpotMonster (panel8monster1main_331), Bunny (panel8monster2_312):
//                     loop while their nest stands at 90 or more
//   followers.h       FrontDoorHead (panel5monsterheadb_213), StalkFollower
//                     (panel9monsterstalk1_373), MotherEye (mommonsterfareye_418)
//   mother_walker.h   MotherWalker (motherwalker): walks in with footsteps, idles
//   walkers.h         ChildWalker (childwalker), WalkerShadow (walkershadow) and its per-tick
//                     trackShadow
//   sock_head.h       SockHead (sockxhead_454) and its `bow`; Confetti (confetti)
//   world_strip.h     WorldStrip (characternestMenu_41): the fade-in and the far animations
//   input_off.h       InputOffClip (chairmonsternest_269, panel4monster1_155)

namespace hideaway {

class Registry;

// Enters the scene characters into the registry.
void registerSceneCharacters(Registry& r);

}  // namespace hideaway
