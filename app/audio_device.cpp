#include "app/audio_device.h"

namespace hideaway {

AudioDevice::AudioDevice(Mixer& mixer) : mixer_(mixer) {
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
  want.callback = &AudioDevice::fill;
  want.userdata = &mixer_;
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

void AudioDevice::fill(void* mixer, Uint8* stream, int bytes) {
  static_cast<Mixer*>(mixer)->render(reinterpret_cast<float*>(stream),
                                     bytes / int(2 * sizeof(float)));
}

}  // namespace hideaway
