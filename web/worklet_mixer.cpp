// The audio thread's mixer (hideaway-mixer.wasm, loaded by web/site/hideaway-audio.js): the
// book's Mixer, playing the voices the page's book records (web/mirror_mixer.h).
//
//   wm_sound(id, channels, frames)   room for a sound's 16-bit samples; 0 when it is there already
//   wm_drop(id)                      frees a sound's samples once no voice plays them
//   wm_change(kind, index, generation, sound, offset, loop, left, right, first, end)
//                                    one VoiceChange (first, end: the part of the sound it plays)
//   wm_render(frames)                the next frames, interleaved stereo floats
#include <emscripten/emscripten.h>

#include "web/mirror_mixer.h"

using namespace hideaway;

namespace {
MirrorMixer mixer;
std::vector<float> out;
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE std::int16_t* wm_sound(int id, int channels, double frames) {
  return mixer.addSound(id, channels, std::int64_t(frames));
}

EMSCRIPTEN_KEEPALIVE void wm_drop(int id) { mixer.dropSound(id); }

EMSCRIPTEN_KEEPALIVE void wm_change(int kind, int index, int generation, int sound, double offset,
                                    int loop, double left, double right, double first,
                                    double end) {
  if (kind < VoiceChange::Start || kind > VoiceChange::Stop) return;
  mixer.apply(VoiceChange::Kind(kind), {std::uint32_t(index), std::uint32_t(generation)}, sound,
              std::int64_t(offset), loop != 0, {left, right},
              {std::int64_t(first), std::int64_t(end)});
}

EMSCRIPTEN_KEEPALIVE float* wm_render(int frames) {
  out.assign(std::size_t(frames) * 2, 0.0f);
  mixer.render(out.data(), frames);
  return out.data();
}

EMSCRIPTEN_KEEPALIVE int wm_voices() { return mixer.activeVoices(); }

}  // extern "C"
