#include "web/mirror_mixer.h"

#include <algorithm>

namespace hideaway {

std::int16_t* MirrorMixer::addSound(int id, int channels, std::int64_t frames) {
  if (id < 0 || channels < 1 || channels > 2 || frames < 0) return nullptr;
  if (std::size_t(id) >= sounds_.size()) sounds_.resize(std::size_t(id) + 1);
  // A sound that plays keeps its samples: a sound sent again is ignored (and kept).
  if (sounds_[std::size_t(id)]) {
    std::erase(dropping_, id);
    return nullptr;
  }
  auto s = std::make_unique<SoundData>();
  s->channels = channels;
  s->frames = frames;
  s->samples.assign(std::size_t(frames) * std::size_t(channels), 0);
  std::int16_t* at = s->samples.data();
  sounds_[std::size_t(id)] = std::move(s);
  return at;
}

bool MirrorMixer::hasSound(int id) const {
  return id >= 0 && std::size_t(id) < sounds_.size() && sounds_[std::size_t(id)];
}

void MirrorMixer::dropSound(int id) {
  if (!hasSound(id)) return;
  if (std::find(dropping_.begin(), dropping_.end(), id) == dropping_.end()) dropping_.push_back(id);
  dropUnplayed();
}

void MirrorMixer::dropUnplayed() {
  std::erase_if(dropping_, [this](int id) {
    std::unique_ptr<SoundData>& s = sounds_[std::size_t(id)];
    if (mixer_.plays(s.get())) return false;
    s.reset();
    return true;
  });
}

void MirrorMixer::render(float* out, int frames) {
  mixer_.render(out, frames);
  if (!dropping_.empty()) dropUnplayed();
}

void MirrorMixer::apply(VoiceChange::Kind kind, VoiceId voice, int sound, std::int64_t offset,
                        bool loop, Gains gains, SoundPart part) {
  if (voice.index == 0 || voice.index > std::uint32_t(Mixer::kVoices)) return;
  Mapped& m = voices_[voice.index];
  if (kind == VoiceChange::Start) {
    // The book reuses a slot only once its voice has stopped; here that voice may still be
    // ramping out, and goes on doing so in a slot of its own.
    const SoundData* s = hasSound(sound) ? sounds_[std::size_t(sound)].get() : nullptr;
    m = {voice, mixer_.start(s, offset, loop, gains, part)};
    return;
  }
  if (m.book.index != voice.index || m.book.generation != voice.generation) return;
  switch (kind) {
    case VoiceChange::Seek:
      return mixer_.seek(m.here, offset);
    case VoiceChange::SetGains:
      return mixer_.setGains(m.here, gains);
    case VoiceChange::Stop:
      mixer_.stop(m.here);
      m = {};
      return;
    case VoiceChange::Start:
      return;
  }
}

}  // namespace hideaway
