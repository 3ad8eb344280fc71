#pragma once
// The decoded sounds a page keeps. A WebAssembly memory never gives back what it grew to, so
// what counts is the most samples ever held at once: sounds decode ahead in the order a read
// reaches them only while the samples held stay under a budget, and past it the sounds played
// longest ago that no voice plays are freed (Sound::release), to decode again if they play
// again. A sound never played yet is not freed: it was decoded for a play to come.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "runtime/media.h"
#include "runtime/mixer.h"

namespace hideaway {

class SoundKeeper {
 public:
  // `order`: the book's sounds, soonest reached first (soundsByReach). `budget`: bytes of samples.
  SoundKeeper(std::vector<const Sound*> order, std::size_t budget);

  // A voice started the samples of one of the sounds at `tick`.
  void played(const SoundData* samples, std::int64_t tick);
  // Decodes the next sound not decoded before, if the budget has room; false when it has none
  // or every sound has been decoded once. One whose bytes are not in yet is passed over.
  bool decodeAhead();
  // Frees the sounds played longest ago, none that `mixer` plays nor any played in the last
  // `recent` ticks, until the samples held are within the budget; the samples freed.
  std::vector<const SoundData*> releaseFar(const Mixer& mixer, std::int64_t tick, std::int64_t recent);

  std::size_t bytesHeld() const;
  std::size_t budget() const { return budget_; }

 private:
  struct Kept {
    const Sound* sound;
    bool decodedOnce = false;
    std::int64_t playedAt = -1;  // -1: not yet
  };
  std::vector<Kept> kept_;                       // in the order a read reaches them
  std::map<const SoundData*, std::size_t> at_;  // the samples of each, once seen
  std::size_t budget_;
  std::size_t next_ = 0;  // the first in `kept_` perhaps not decoded once yet
};

}  // namespace hideaway
