#include "runtime/mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

VoiceId Mixer::start(const SoundData* sound, std::int64_t offset, bool loop, Gains g,
                     SoundPart part) {
  if (!sound || sound->frames <= 0) return {};
  const std::int64_t end = part.end < 0 ? sound->frames : std::min(part.end, sound->frames);
  const std::int64_t first = std::clamp<std::int64_t>(part.first, 0, end);
  if (end <= first) return {};
  for (std::uint32_t i = 1; i <= kVoices; ++i) {
    Voice& v = voices_[i];
    if (v.sound) continue;
    std::uint32_t generation = v.generation + 1;
    v = Voice{};
    v.sound = sound;
    v.generation = generation;
    v.loop = loop;
    v.first = first;
    v.end = end;
    // A whole sound plays to its last sample at full gain, as it always has; a loop wraps.
    v.fadeAt = !loop && end < sound->frames ? std::max(first, end - kRampFrames) : end;
    v.position = place(v, offset);
    v.targetLeft = g.left;
    v.targetRight = g.right;
    if (changes_)
      changes_->push_back({VoiceChange::Start, {i, generation}, sound, offset, loop, g, part});
    return {i, generation};
  }
  return {};
}

std::int64_t Mixer::place(const Voice& v, std::int64_t offset) {
  return v.first + (v.loop ? offset % (v.end - v.first) : offset);
}

void Mixer::seek(VoiceId id, std::int64_t offset) {
  Voice* v = find(id);
  if (!v) return;
  v->position = place(*v, offset);
  if (changes_) changes_->push_back({VoiceChange::Seek, id, nullptr, offset});
}

void Mixer::setGains(VoiceId id, Gains g) {
  if (Voice* v = find(id); v && !v->stopping) {
    // Gains are set again every tick; only a new target is a change.
    if (changes_ && (v->targetLeft != g.left || v->targetRight != g.right))
      changes_->push_back({VoiceChange::SetGains, id, nullptr, 0, false, g});
    v->targetLeft = g.left;
    v->targetRight = g.right;
  }
}

void Mixer::stop(VoiceId id) {
  if (Voice* v = find(id)) {
    v->stopping = true;
    v->targetLeft = v->targetRight = 0;
    if (changes_) changes_->push_back({VoiceChange::Stop, id});
  }
}

bool Mixer::active(VoiceId id) const { return find(id) != nullptr; }

bool Mixer::sounding(VoiceId id) const {
  const Voice* v = find(id);
  return v && !v->stopping && (v->loop || v->position < v->end);
}

int Mixer::activeVoices() const {
  return static_cast<int>(std::count_if(voices_.begin() + 1, voices_.end(),
                                        [](const Voice& v) { return v.sound != nullptr; }));
}

bool Mixer::plays(const SoundData* sound) const {
  return std::any_of(voices_.begin() + 1, voices_.end(),
                     [sound](const Voice& v) { return v.sound == sound; });
}

namespace {
// Rounds half away from zero, as lround does, without its library call or a branch (which way
// a sample rounds cannot be predicted): adding the largest double below one half, with the
// sample's sign, and truncating gives the same whole number for every sample in range.
inline void put(std::int16_t& out, double s) {
  s = std::clamp(s, -32768.0, 32767.0);
  out = static_cast<std::int16_t>(static_cast<int>(s + std::copysign(0.49999999999999994, s)));
}
inline void put(float& out, double s) { out = static_cast<float>(std::clamp(s / 32768.0, -1.0, 1.0)); }
}  // namespace

template <class Out>
void Mixer::mix(Out* out, int frames) {
  static constexpr double step = 1.0 / kRampFrames;
  auto ramp = [](Voice& v) {
    if (v.left != v.targetLeft) v.left += std::clamp(v.targetLeft - v.left, -step, step);
    if (v.right != v.targetRight) v.right += std::clamp(v.targetRight - v.right, -step, step);
  };
  // One voice at a time through the whole buffer, added in voice order: each frame sums the
  // same voices in the same order as a frame-by-frame mix would, so the result is the same.
  thread_local std::vector<double> sum;
  sum.assign(static_cast<std::size_t>(frames) * 2, 0.0);
  for (std::size_t i = 1; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (!v.sound) continue;
    if (v.left == 0 && v.right == 0 && v.targetLeft == 0 && v.targetRight == 0 && !v.stopping) {
      // Silent through the buffer (a field out of earshot): adding its zeros changes no sum,
      // so only its place moves on, wrapping as the frame-by-frame walk below would.
      std::int64_t n = frames, length = v.end - v.first, at = v.position - v.first;
      if (v.loop) at = ((at >= length ? 0 : at) + n - 1) % length + 1;
      else if (at < length) at = std::min(at + n, length);
      v.position = v.first + at;
      continue;
    }
    for (int f = 0; f < frames; ++f) {
      const SoundData& s = *v.sound;
      // At steady gains, the frames up to the sound's end (or a part's fade) go in one tight
      // loop: the same products added in the same order, without the per-frame checks.
      if (v.left == v.targetLeft && v.right == v.targetRight && !v.stopping &&
          v.position < v.fadeAt) {
        int run = static_cast<int>(std::min<std::int64_t>(frames - f, v.fadeAt - v.position));
        const std::int16_t* in = s.samples.data() + static_cast<std::size_t>(v.position) * s.channels;
        double* to = sum.data() + 2 * f;
        const double gl = v.left, gr = v.right;
        if (s.channels == 2) {
          for (int k = 0; k < run; ++k) {
            to[2 * k] += in[2 * k] * gl;
            to[2 * k + 1] += in[2 * k + 1] * gr;
          }
        } else {
          for (int k = 0; k < run; ++k) {
            to[2 * k] += in[k] * gl;
            to[2 * k + 1] += in[k] * gr;
          }
        }
        v.position += run;
        f += run - 1;
        continue;
      }
      // A part's last frames fade out, whatever gains its owner sets meanwhile.
      if (v.position >= v.fadeAt && v.position < v.end) v.targetLeft = v.targetRight = 0;
      ramp(v);
      if (v.position >= v.end) {
        if (v.loop) {
          v.position = v.first;
        } else {
          // A finished one-shot stays allocated until its owner stops it; till then it is
          // silent to the end of the buffer, its gains still ramping.
          if (v.stopping) {
            v.sound = nullptr;
            break;
          }
          for (int g = f + 1; g < frames; ++g) ramp(v);
          break;
        }
      }
      std::size_t at = static_cast<std::size_t>(v.position) * s.channels;
      double l = s.samples[at];
      double r = s.channels == 2 ? s.samples[at + 1] : l;
      sum[2 * f] += l * v.left;
      sum[2 * f + 1] += r * v.right;
      ++v.position;
      if (v.stopping && v.left == 0 && v.right == 0) {
        v.sound = nullptr;
        break;
      }
    }
  }
  // Halving is exact in floating point: the headroom adds no rounding of its own.
  for (int f = 0; f < frames; ++f) {
    put(out[2 * f], sum[2 * f] * kHeadroom);
    put(out[2 * f + 1], sum[2 * f + 1] * kHeadroom);
  }
}

void Mixer::render(std::int16_t* out, int frames) { mix(out, frames); }
void Mixer::render(float* out, int frames) { mix(out, frames); }

}  // namespace hideaway
