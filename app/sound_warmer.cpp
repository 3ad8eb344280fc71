#include "app/sound_warmer.h"

#include <system_error>

namespace hideaway {

SoundWarmer::SoundWarmer(std::vector<const Sound*> sounds) : sounds_(std::move(sounds)) {
  try {
    thread_ = std::thread([this] {
      for (const Sound* s : sounds_) {
        if (stop_.load(std::memory_order_relaxed)) return;
        s->data();
      }
    });
  } catch (const std::system_error&) {
    // No thread to be had: each sound is decoded by its first play instead.
  }
}

SoundWarmer::~SoundWarmer() {
  stop_.store(true, std::memory_order_relaxed);
  finish();
}

void SoundWarmer::finish() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace hideaway
