// Timeline sounds: a sound plays while its clip plays through the frames it spans, from the
// offset of the frame entered; gains multiply down the chain of ancestors and the global
// transform. A sound not decoded yet is decoded by the call that starts it, so that it plays in
// full from its first sample.
#include "runtime/stage.h"

namespace hideaway {

Gains Stage::chainGains(const Clip& c) const {
  Gains g = gains(globalSound);
  for (const Clip* k = &c; k; k = get(k->parent)) g = g * gains(k->sound);
  return g;
}

void Stage::syncSounds(Clip& c, bool continuing) {
  if (!c.symbol || c.symbol->sounds.empty()) return;
  bool any = false;
  bool placed = false;
  // Between ticks the next tick enters the frame after this one (a playing clip of several
  // frames, short of its last): a mix that runs meanwhile starts there, as the tick would.
  const bool ahead = mixedBetweenTicks_ && !inTick_ && c.playing && c.frame < c.frames();
  for (std::size_t i = 0; i < c.symbol->sounds.size(); ++i) {
    const SoundPlacement& s = c.symbol->sounds[i];
    VoiceId& v = c.voices[i];
    if (!c.playing || !s.spans(c.frame)) {
      if (v) mixer_.stop(v);
      v = {};
      continue;
    }
    const bool early = ahead && s.spans(c.frame + 1);
    std::int64_t offset = std::int64_t(c.frame + early - s.from) * book_.samplesPerTick();
    if (v && mixer_.active(v)) {
      if (!continuing) mixer_.seek(v, offset), placed = true;
    } else {
      v = mixer_.start(s.sound ? &s.sound->data() : nullptr, offset, s.loop, chainGains(c),
                       s.part);
      placed = true;
    }
    any = any || bool(v);
  }
  // Between ticks no mix follows before the next frame: that frame places the voices anew
  // (unless the mix runs between ticks, where they are placed already).
  if (placed || continuing) c.soundUnmixed = placed && !inTick_ && !mixedBetweenTicks_;
  if (any && std::find(sounding_.begin(), sounding_.end(), c.id) == sounding_.end())
    sounding_.push_back(c.id);
}

void Stage::silence(Clip& c) {
  for (VoiceId& v : c.voices) {
    if (v) mixer_.stop(v);
    v = {};
  }
}

void Stage::updateSounds() {
  std::erase_if(sounding_, [this](ClipId id) {
    Clip* c = get(id);
    if (!c) return true;
    bool any = false;
    Gains g = chainGains(*c);
    for (VoiceId v : c->voices) {
      if (!v) continue;
      mixer_.setGains(v, g);
      any = true;
    }
    return !any;
  });
}

}  // namespace hideaway
