#pragma once
// The kinds of the characters that follow the scene rather than a tap: the monsters that walk
// out of their furniture and hide again, the clips that take their frame from a clip near
// them, the walkers' shadows and a head that bows when asked. The content says which class
// takes which (content/scene.json); the walkers, the confetti, the far eye and the world
// strip's opening frames are "cues" (tap_character.h).
//
//   stairs_monster.h  "stairsMonster": out at its nest's frame `outAt`, back in below it
//   hiding_monster.h  "hidingMonster": loops while its nest stands at `shownAt` or more
//   followers.h       "loopUntilOpened": loops while its nest stays shut;
//                     "takeSiblingFrame": starts on a sibling's frame
//   track_frame.h     "trackFrame": shows the frame of a clip near it, every tick (the
//                     walkers' shadows)
//   bow_on_request.h  "bowOnRequest": a bow when its field `bow` asks for one (the sock head)

namespace hideaway {

class Registry;

// Enters the scene characters' kinds into the registry.
void registerSceneCharacters(Registry& r);

}  // namespace hideaway
