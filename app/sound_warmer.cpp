#include "app/sound_warmer.h"

namespace hideaway {

SoundWarmer::SoundWarmer(std::vector<const Sound*> sounds) : sounds_(std::move(sounds)) {
  thread_ = std::thread([this] {
    for (const Sound* s : sounds_) {
      if (stop_.load(std::memory_order_relaxed)) return;
      s->data();
    }
  });
}

SoundWarmer::~SoundWarmer() {
  stop_.store(true, std::memory_order_relaxed);
  finish();
}

void SoundWarmer::finish() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace hideaway
