#pragma once
// The sound bank: the hidden root child `soundbank` that holds every sound not tied to a place
// in the world. Other subsystems reach its children as soundbank.NAME, each declaring the ones
// it uses in its needs. Its classes are content (content/sound.json): the bank is of kind
// "soundBank", each effect of kind "bankSound", each voice of kind "voice" with its "lines".

#include <string>
#include <vector>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

// One child of the bank, as the content names it.
struct BankChild {
  enum class Kind { Effect, Voice, Bed, Narration };
  std::string name;       // instance name under `soundbank`
  std::string className;  // its class in the content
  Kind kind = Kind::Effect;
  int lines = 0;          // voices: the labels "talk01" .. "talkNN" it carries
};

// The bank's children in the content of `book`, read from its kinds: effects and voices by
// their behaviour, the narration clips by their span (each on a frame of its own), and the bed,
// which lives on every frame and has a behaviour of its own.
std::vector<BankChild> bankChildrenOf(const Book& book);

// soundbank_3. Frame 1 hides the bank, switches input off for it and its children and plays
// on; frame 2 stops: the bank rests there, and only narration (frame N + 2 for page N) moves it.
// Every child but the narration clips lives on all its frames, so each keeps its state.
class SoundBank : public Behaviour {
 public:
  static constexpr int kRestFrame = 2;
  static Needs needs();
  explicit SoundBank(ClipRef self);
};

}  // namespace hideaway
