#pragma once
// 16-bit stereo PCM WAV files, for the offline mix.

#include <cstdint>
#include <string>
#include <vector>

namespace hideaway {

// Writes interleaved stereo samples at `rate`; false when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<std::int16_t>& stereo, int rate);

}  // namespace hideaway
