#pragma once
// The characters: clips that react to the scene (and, as they come, to a tap).
//
//   scene_characters.h   the characters that follow the scene: monsters that walk out of their
//                        furniture and hide again, the walkers, the sock head's bow, the world
//                        strip's opening frames (its own contents page)
//
// How to add a character: docs/characters.md.

namespace hideaway {

class Registry;

void registerCharacters(Registry& r);

}  // namespace hideaway
