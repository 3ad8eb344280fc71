#pragma once
// The characters: clips that react when a child taps them, and the mother who waits hidden
// until the camera reaches her page before she walks in.
//
//   cat.h            Cat (cat_181), CatHead (catheadkabuki_186), CatBody (catbodybreathe_182)
//   fish_bowl.h      FishBowl (fishbowlnest_377), Fish (fishinbowl_378)
//   cuckoo.h         Cuckoo (panel2cuckoo_77), CuckooBeak (panel2cuckoobeak_92)
//   mother_intro.h   MotherIntro (mommyintronest_392): waits, walks in, talks when tapped
//   mother_walker.h  MotherWalker (motherwalker): the mother herself, walking in and idling
//
// Every tap character listens for a tap on its own `button1`, registered on its frame 1; a tap
// during a reaction does nothing. How to add a character: docs/characters.md.

namespace hideaway {

class Registry;

void registerCharacters(Registry& r);

}  // namespace hideaway
