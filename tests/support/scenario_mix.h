#pragma once
// The mix of a scenario: tests/scenarios/NAME.scn run by the runner binary with its own flags
// and --audio-out, read back from the WAV, and the levels of a run of its ticks.

#include <cstdint>
#include <string>
#include <vector>

#include "sound/sound_support.h"

namespace hideaway::test {

inline constexpr int kTick = 2000;  // sample frames per tick at 24 ticks a second

// Interleaved 16-bit stereo samples of a WAV file's data chunk (checked 48 kHz stereo).
std::vector<std::int16_t> readWav(const std::string& path);
// Runs the scenario; the mix, or empty.
std::vector<std::int16_t> mixOf(const std::string& name);
// Levels of the voices' sum over ticks first..last (1-based, inclusive) of the mix.
Levels ticks(const std::vector<std::int16_t>& mix, int first, int last);

}  // namespace hideaway::test
