#include "app/audio_device.h"

#include <dlfcn.h>

namespace hideaway {

namespace {
extern "C" void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints each step of a failed device search to stderr through its error handler, eight
// lines before SDL gives up on it; the one line the book prints then says all a user needs.
// SDL loads the library itself, so the handler is set on the same library loaded beforehand
// (where there is no ALSA there is nothing to silence).
void silenceAlsa() {
  static const bool done = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW);
    if (!alsa) return false;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(&quietAlsa);
    return true;  // kept loaded, so the handler stays set
  }();
  (void)done;
}
}  // namespace

AudioDevice::AudioDevice(Mixer& mixer) : mixer_(&mixer) {
  silenceAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = SDL_GetError();
    return;
  }
  initialised_ = true;
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &AudioDevice::fillFromMixer;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to what the card takes, and the mixer stays at 48 kHz.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error_ = SDL_GetError();
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::fillFromMixer(void* device, Uint8* stream, int bytes) {
  fill(static_cast<AudioDevice*>(device)->mixer_, stream, bytes);
}

void AudioDevice::fill(void* mixer, Uint8* stream, int bytes) {
  static_cast<Mixer*>(mixer)->render(reinterpret_cast<float*>(stream),
                                     bytes / int(2 * sizeof(float)));
}

}  // namespace hideaway
