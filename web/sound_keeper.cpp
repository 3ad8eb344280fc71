#include "web/sound_keeper.h"

#include <algorithm>

namespace hideaway {

namespace {
std::size_t bytesOf(const Sound& s) { return s.decoded() ? s.data().samples.size() * sizeof(std::int16_t) : 0; }
}  // namespace

SoundKeeper::SoundKeeper(std::vector<const Sound*> order, std::size_t budget) : budget_(budget) {
  for (const Sound* s : order) kept_.push_back({s});
}

void SoundKeeper::played(const SoundData* samples, std::int64_t tick) {
  if (!samples) return;
  auto it = at_.find(samples);
  if (it == at_.end()) {
    // The samples' place is the sound's own (Sound::data), so each is found once.
    for (std::size_t i = 0; i < kept_.size(); ++i) {
      if (kept_[i].sound->decoded() && &kept_[i].sound->data() == samples) {
        it = at_.emplace(samples, i).first;
        break;
      }
    }
    if (it == at_.end()) return;  // not one of the book's (a stand-in's silence)
  }
  Kept& k = kept_[it->second];
  k.decodedOnce = true;
  k.playedAt = tick;
}

bool SoundKeeper::decodeAhead() {
  if (bytesHeld() >= budget_) return false;
  bool waiting = false;  // a sound before this one awaits its bytes: `next_` stays at it
  for (std::size_t i = next_; i < kept_.size(); ++i) {
    Kept& k = kept_[i];
    if (!k.decodedOnce && k.sound->decoded()) k.decodedOnce = true;  // its first play came first
    if (!k.decodedOnce && k.sound->awaiting()) {  // passed over, and seen to once its bytes are in
      waiting = true;
      continue;
    }
    if (!waiting) next_ = i + 1;
    if (k.decodedOnce) continue;
    k.sound->data();
    k.decodedOnce = true;
    return true;
  }
  return false;
}

std::vector<const SoundData*> SoundKeeper::releaseFar(const Mixer& mixer, std::int64_t tick,
                                                      std::int64_t recent) {
  std::vector<const SoundData*> freed;
  std::size_t held = bytesHeld();
  if (held <= budget_) return freed;
  std::vector<Kept*> played;
  for (Kept& k : kept_)
    if (k.playedAt >= 0 && k.playedAt + recent < tick && k.sound->decoded()) played.push_back(&k);
  std::sort(played.begin(), played.end(), [](const Kept* a, const Kept* b) { return a->playedAt < b->playedAt; });
  for (Kept* k : played) {
    if (held <= budget_) break;
    const SoundData* samples = &k->sound->data();
    if (mixer.plays(samples)) continue;
    std::size_t bytes = bytesOf(*k->sound);
    if (k->sound->release()) {
      held -= bytes;
      freed.push_back(samples);
    }
  }
  return freed;
}

std::size_t SoundKeeper::bytesHeld() const {
  std::size_t held = 0;
  for (const Kept& k : kept_) held += bytesOf(*k.sound);
  return held;
}

}  // namespace hideaway
