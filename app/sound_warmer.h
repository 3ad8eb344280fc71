#pragma once
// The window's sound decoder: a thread that decodes the book's sounds soon after it opens, in
// the order a run reaches them (soundsByReach), so that a sound's first play finds its samples
// ready and the tick that starts it does not decode. A play that comes first decodes the sound
// itself (or waits for the decode under way); either way the samples are the same. The headless
// runner has none: there every sound is decoded by its first play, on the book's own thread.

#include <atomic>
#include <thread>
#include <vector>

#include "runtime/media.h"

namespace hideaway {

class SoundWarmer {
 public:
  // Starts decoding `sounds`, which must outlive the warmer, on a thread of its own (without
  // one, when the system has none to give, each sound waits for its first play).
  explicit SoundWarmer(std::vector<const Sound*> sounds);
  // Stops after the sound being decoded, if any.
  ~SoundWarmer();
  SoundWarmer(const SoundWarmer&) = delete;
  SoundWarmer& operator=(const SoundWarmer&) = delete;

  // Waits until every sound is decoded (tests, benchmarks).
  void finish();

 private:
  std::vector<const Sound*> sounds_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace hideaway
