#pragma once
// The sound bank: the hidden root child `soundbank` that holds every sound not tied to a place
// in the world. Other subsystems reach its children as soundbank.NAME.

#include <span>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

// One child of the bank, as the content names it.
struct BankChild {
  enum class Kind { Effect, Voice, Bed, Narration };
  const char* name;       // instance name under `soundbank`
  const char* className;  // its class in the content
  Kind kind;
  int lines = 0;          // voices: the labels "talk01" .. "talkNN" it carries
};

// The children: 20 effects, 6 voices, the ambient bed and one narration clip per page.
std::span<const BankChild> bankChildren();

// soundbank_3. Frame 1 hides the bank, switches input off for it and its children and plays
// on; frame 2 stops: the bank rests there, and only narration (frame N + 2 for page N) moves it. Every
// child but the narration clips lives on all its frames, so each keeps its state.
class SoundBank : public Behaviour {
 public:
  static Needs needs();
  explicit SoundBank(ClipRef self);
};

}  // namespace hideaway
