#pragma once
// The sound card: an SDL audio device at 48 kHz, stereo, float samples, filled by the stage's
// mixer on SDL's audio thread. The main thread holds the device's lock around every stage call
// (ticks and events), so voices never change while the callback mixes them.
//
// The buffer is 256 frames (5.3 ms), so a press is heard within a few milliseconds: the mix
// costs a few thousandths of a buffer, and a tick holds the lock for microseconds (pictures
// are drawn ahead on their own thread, sounds decoded ahead by the window's SoundWarmer).

#include <SDL.h>

#include <string>

#include "runtime/mixer.h"

namespace hideaway {

class AudioDevice {
 public:
  static constexpr int kBufferFrames = 256;

  // Opens the default device; when none opens, ok() is false and error() says why.
  explicit AudioDevice(Mixer& mixer);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool ok() const { return device_ != 0; }
  const std::string& error() const { return error_; }
  void lock() { if (device_) SDL_LockAudioDevice(device_); }
  void unlock() { if (device_) SDL_UnlockAudioDevice(device_); }
  // The mixer the device plays from now on (a reloaded book's); call it under the lock.
  void setMixer(Mixer& mixer) { mixer_ = &mixer; }

  // The callback: `bytes` of interleaved float frames from `mixer` (a Mixer*).
  static void fill(void* mixer, Uint8* stream, int bytes);

 private:
  static void fillFromMixer(void* device, Uint8* stream, int bytes);

  Mixer* mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool initialised_ = false;
  std::string error_;
};

// Holds the device's lock for one scope; does nothing without a device.
class AudioLock {
 public:
  explicit AudioLock(AudioDevice* d) : d_(d) { if (d_) d_->lock(); }
  ~AudioLock() { if (d_) d_->unlock(); }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;

 private:
  AudioDevice* d_;
};

}  // namespace hideaway
