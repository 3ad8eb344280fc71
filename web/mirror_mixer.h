#pragma once
// A second mixer that plays the voices another mixer holds, from the changes that one records
// (Mixer::recordChanges): the web page's audio thread mixes this way while the book's own mixer
// stays with the stage on the main thread, so a stall there is never heard. Sounds arrive by
// number, their samples copied in once, before the first change that plays them, and freed
// when the other side frees them.

#include <array>
#include <memory>
#include <vector>

#include "runtime/mixer.h"

namespace hideaway {

class MirrorMixer {
 public:
  // Room for sound `id`'s samples (frames x channels, interleaved), to be written by the caller.
  std::int16_t* addSound(int id, int channels, std::int64_t frames);
  bool hasSound(int id) const;
  // Frees sound `id`'s samples, once no voice here plays them any more (one may still be ramping
  // out); a sound sent again meanwhile keeps them.
  void dropSound(int id);
  // One change of the book's mixer, its voice by the book's id and its sound by number.
  void apply(VoiceChange::Kind kind, VoiceId voice, int sound, std::int64_t offset, bool loop,
             Gains gains, SoundPart part = {});
  void render(float* out, int frames);
  int activeVoices() const { return mixer_.activeVoices(); }

 private:
  Mixer mixer_;
  void dropUnplayed();

  std::vector<std::unique_ptr<SoundData>> sounds_;
  std::vector<int> dropping_;  // sounds to free once their voices have ramped out
  // The book's voice in each slot and the voice here that plays it.
  struct Mapped {
    VoiceId book, here;
  };
  std::array<Mapped, Mixer::kVoices + 1> voices_{};
};

}  // namespace hideaway
