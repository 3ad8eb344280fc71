#pragma once
// The characters: clips that react when a child taps them, the mother who waits hidden until
// the camera reaches her page before she walks in, and the characters that follow the scene.
//
//   tap_character.h      the kinds "tapCharacter" and "cues": the cat, the fish bowl, the
//                        cuckoo clock and the title monster, defined in content
//   mother_intro.h       MotherIntro (mommyintronest_392): waits, walks in, talks when tapped
//   scene_characters.h   the characters that follow the scene: monsters that walk out of their
//                        furniture and hide again, the walkers (the mother walker among them),
//                        the sock head's bow, the world strip's opening frames (its own
//                        contents page)
//
// Every tap character listens for a tap on its own button, registered on its frame 1; a tap
// during a reaction does nothing. How to add a character: docs/characters.md.

namespace hideaway {

class Registry;

void registerCharacters(Registry& r);

}  // namespace hideaway
