#pragma once
// The characters: clips that react when a child taps them, the mother who waits hidden until
// the camera reaches her page before she walks in, and the characters that follow the scene.
//
//   cat.h                Cat (cat_181), CatHead (catheadkabuki_186)
//   fish_bowl.h          FishBowl (fishbowlnest_377), Fish (fishinbowl_378)
//   cuckoo.h             Cuckoo (panel2cuckoo_77), CuckooBeak (panel2cuckoobeak_92)
//   mother_intro.h       MotherIntro (mommyintronest_392): waits, walks in, talks when tapped
//   title_monster.h      TitleMonster (titlemonster): the title page's monster wiggles when tapped
//   scene_characters.h   the characters that follow the scene: monsters that walk out of their
//                        furniture and hide again, the walkers (the mother walker among them),
//                        the sock head's bow, the world strip's opening frames (its own
//                        contents page)
//
// Every tap character listens for a tap on its own `button1`, registered on its frame 1; a tap
// during a reaction does nothing. How to add a character: docs/characters.md.

namespace hideaway {

class Registry;

void registerCharacters(Registry& r);

}  // namespace hideaway
