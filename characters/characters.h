#pragma once
// The characters: clips that react when a child taps them, the mother who waits hidden until
// the camera reaches her page before she walks in, and the characters that follow the scene.
// Every one is a kind that the content binds ("behaviour": {"kind": ...}).
//
//   tap_character.h      the kinds "tapCharacter" and "cues": the cat, the fish bowl, the
//                        cuckoo clock and the title monster, and every clip that only runs
//                        cues on its frames (the walkers, the world strip's opening frames)
//   mother_intro.h       "motherIntro": waits, walks in, talks when tapped
//   scene_characters.h   the kinds of the characters that follow the scene: monsters that walk
//                        out of their furniture and hide again, the walkers' shadows, the sock
//                        head's bow (its own contents page)
//   input_off.h          inputOff: a clip and its children take no touches
//
// Every tap character listens for a tap on its own button, registered on its frame 1; a tap
// during a reaction does nothing. How to add a character: docs/characters.md.

namespace hideaway {

class Registry;

void registerCharacters(Registry& r);

}  // namespace hideaway
