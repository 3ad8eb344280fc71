// A sound's samples, decoded on first use by whichever thread asks first (again after a
// release).
#include <iostream>
#include <new>

#include "runtime/content_files.h"
#include "runtime/limits.h"
#include "runtime/media.h"

namespace hideaway {

Sound::Sound(std::string file, std::filesystem::path dir, std::string shownDir,
             std::string relative, int rate, int channels)
    : file_(std::move(file)), dir_(std::move(dir)), shownDir_(std::move(shownDir)),
      relative_(std::move(relative)), rate_(rate), channels_(channels) {}

Sound::Sound(SoundData decoded)
    : file_(decoded.file), channels_(decoded.channels), data_(std::move(decoded)) {
  ready_.store(true, std::memory_order_release);
}

const SoundData& Sound::data() const {
  static const SoundData none;
  if (awaiting()) return none;
  if (!ready_.load(std::memory_order_acquire)) decode();
  return data_;
}

bool Sound::release() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (relative_.empty() || !ready_.load(std::memory_order_relaxed)) return false;
  ready_.store(false, std::memory_order_release);
  data_ = SoundData{};
  return true;
}

void Sound::arrive(int channels, SoundData* decoded) {
  std::lock_guard<std::mutex> lock(mutex_);
  channels_ = channels;
  if (decoded) {
    data_ = std::move(*decoded);
    data_.file = file_;
    ready_.store(true, std::memory_order_release);
  }
  awaiting_.store(false, std::memory_order_release);
}

void Sound::decode() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (ready_.load(std::memory_order_relaxed)) return;  // decoded by the thread we waited for
  SoundData d;
  std::string error;
  bool ok = false;
  try {
    // Found again as the loader found it: the file must still be a regular one inside the folder.
    ContentFile found;
    ok = findContentFile(dir_, shownDir_, "sound", relative_, limits::kMaxSoundBytes, found, error) &&
         decodeOgg(found.full.string(), rate_, d, error);
  } catch (const std::bad_alloc&) {
    error = "out of memory";
  }
  if (!ok) {
    d = SoundData{};
    d.channels = channels_;
    std::cerr << "hideaway: " << oneLine(file_ + ": " + error) << " while decoding; it stays silent\n";
  }
  d.file = file_;
  data_ = std::move(d);
  ready_.store(true, std::memory_order_release);
}

}  // namespace hideaway
