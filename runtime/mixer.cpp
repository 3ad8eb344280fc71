#include "runtime/mixer.h"

#include <algorithm>
#include <cmath>

namespace hideaway {

Gains gains(SoundTransform t) {
  double pan = std::clamp(t.pan, -1.0, 1.0);
  double v = std::max(0.0, t.volume);
  return {v * (pan > 0 ? 1 - pan : 1), v * (pan < 0 ? 1 + pan : 1)};
}

Mixer::Voice* Mixer::find(VoiceId v) {
  if (v.index == 0 || v.index > kVoices) return nullptr;
  Voice& voice = voices_[v.index];
  return voice.sound && voice.generation == v.generation ? &voice : nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId v) const {
  return const_cast<Mixer*>(this)->find(v);
}

VoiceId Mixer::start(const SoundData* sound, std::int64_t offset, bool loop, Gains g) {
  if (!sound || sound->frames <= 0) return {};
  for (std::uint32_t i = 1; i <= kVoices; ++i) {
    Voice& v = voices_[i];
    if (v.sound) continue;
    std::uint32_t generation = v.generation + 1;
    v = Voice{};
    v.sound = sound;
    v.generation = generation;
    v.loop = loop;
    v.position = loop ? offset % sound->frames : offset;
    v.targetLeft = g.left;
    v.targetRight = g.right;
    return {i, generation};
  }
  return {};
}

void Mixer::seek(VoiceId id, std::int64_t offset) {
  if (Voice* v = find(id)) v->position = v->loop ? offset % v->sound->frames : offset;
}

void Mixer::setGains(VoiceId id, Gains g) {
  if (Voice* v = find(id); v && !v->stopping) {
    v->targetLeft = g.left;
    v->targetRight = g.right;
  }
}

void Mixer::stop(VoiceId id) {
  if (Voice* v = find(id)) {
    v->stopping = true;
    v->targetLeft = v->targetRight = 0;
  }
}

bool Mixer::active(VoiceId id) const { return find(id) != nullptr; }

bool Mixer::sounding(VoiceId id) const {
  const Voice* v = find(id);
  return v && !v->stopping && (v->loop || v->position < v->sound->frames);
}

int Mixer::activeVoices() const {
  return static_cast<int>(std::count_if(voices_.begin() + 1, voices_.end(),
                                        [](const Voice& v) { return v.sound != nullptr; }));
}

namespace {
void put(std::int16_t& out, double s) {
  out = static_cast<std::int16_t>(std::clamp(std::lround(s), -32768L, 32767L));
}
void put(float& out, double s) { out = static_cast<float>(std::clamp(s / 32768.0, -1.0, 1.0)); }
}  // namespace

template <class Out>
void Mixer::mix(Out* out, int frames) {
  constexpr double step = 1.0 / kRampFrames;
  // Only the voices in use are visited for each sample; the set only shrinks during a call.
  std::array<Voice*, kVoices> live;
  std::size_t count = 0;
  for (std::size_t i = 1; i < voices_.size(); ++i)
    if (voices_[i].sound) live[count++] = &voices_[i];
  for (int f = 0; f < frames; ++f) {
    double left = 0, right = 0;
    for (std::size_t i = 0; i < count; ++i) {
      Voice& v = *live[i];
      if (!v.sound) continue;
      const SoundData& s = *v.sound;
      v.left += std::clamp(v.targetLeft - v.left, -step, step);
      v.right += std::clamp(v.targetRight - v.right, -step, step);
      if (v.position >= s.frames) {
        if (v.loop) {
          v.position = 0;
        } else {
          // A finished one-shot stays allocated until its owner stops it.
          if (v.stopping) v.sound = nullptr;
          continue;
        }
      }
      std::size_t at = static_cast<std::size_t>(v.position) * s.channels;
      double l = s.samples[at];
      double r = s.channels == 2 ? s.samples[at + 1] : l;
      left += l * v.left;
      right += r * v.right;
      ++v.position;
      if (v.stopping && v.left == 0 && v.right == 0) v.sound = nullptr;
    }
    put(out[2 * f], left);
    put(out[2 * f + 1], right);
  }
}

void Mixer::render(std::int16_t* out, int frames) { mix(out, frames); }
void Mixer::render(float* out, int frames) { mix(out, frames); }

}  // namespace hideaway
