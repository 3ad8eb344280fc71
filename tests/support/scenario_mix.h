#pragma once
// The mix of a scenario: tests/scenarios/NAME.scn run by the runner binary with its own flags
// and --audio-out, read back from the WAV, and the levels of a run of its ticks.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sound/sound_support.h"

namespace hideaway::test {

inline constexpr int kTick = 2000;  // sample frames per tick at 24 ticks a second

// Interleaved 16-bit stereo samples of a WAV file's data chunk (checked 48 kHz stereo).
std::vector<std::int16_t> readWav(const std::string& path);
// Runs the scenario; the mix, or empty.
std::vector<std::int16_t> mixOf(const std::string& name);
// Runs tests/scenarios/NAME.scn in this process on the real book, line by line with an offline
// mix, each line only if `keep` says so: it is given the line's verb, its first argument and the
// ticks the lines before it ran (kept or not).
using KeepLine = std::function<bool(const std::string& verb, const std::string& arg, int ticks)>;
struct LinesMix {
  std::vector<std::int16_t> mix;  // interleaved stereo
  int ticks = 0;                  // the ticks the kept lines ran
};
LinesMix mixOfLines(const std::string& name, const KeepLine& keep);
// Levels of the voices' sum over ticks first..last (1-based, inclusive) of the mix.
Levels ticks(const std::vector<std::int16_t>& mix, int first, int last);

}  // namespace hideaway::test
