// Ogg Vorbis decoding with stb_vorbis, in every build: the same code gives the same samples, so
// the offline mix of a scenario is byte for byte the same natively and in WebAssembly.
#include <algorithm>
#include <string>

#include "runtime/limits.h"
#include "runtime/media.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace hideaway {

bool decodeOgg(const std::string& path, int rate, SoundData& out, std::string& error) {
  int failure = 0;
  stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &failure, nullptr);
  if (!v) {
    error = "not a readable Ogg Vorbis file";
    return false;
  }
  stb_vorbis_info info = stb_vorbis_get_info(v);
  if (int(info.sample_rate) != rate || info.channels < 1 || info.channels > 2) {
    error = "needs " + std::to_string(rate) + " Hz mono or stereo, has " +
            std::to_string(info.sample_rate) + " Hz with " + std::to_string(info.channels) +
            " channels";
    stb_vorbis_close(v);
    return false;
  }
  out.file = path;
  out.channels = info.channels;
  out.samples.clear();
  // The stream's claimed length is only a hint: a damaged last page can claim any size.
  unsigned total = stb_vorbis_stream_length_in_samples(v);
  if (total > 0 && total <= limits::kMaxSoundFrames)
    out.samples.reserve(std::size_t(total) * out.channels);
  const std::size_t maxSamples = std::size_t(limits::kMaxSoundFrames) * out.channels;
  short buffer[8192];
  for (;;) {
    int frames = stb_vorbis_get_samples_short_interleaved(v, out.channels, buffer, 8192);
    if (frames <= 0) break;
    out.samples.insert(out.samples.end(), buffer, buffer + frames * out.channels);
    if (out.samples.size() > maxSamples) {
      error = "longer than " + std::to_string(limits::kMaxSoundFrames / rate) + " seconds";
      stb_vorbis_close(v);
      return false;
    }
  }
  bool damaged = out.samples.empty() && stb_vorbis_get_error(v) != VORBIS__no_error;
  stb_vorbis_close(v);
  if (damaged) {
    error = "damaged Ogg Vorbis stream";
    return false;
  }
  out.frames = std::int64_t(out.samples.size()) / out.channels;
  return true;
}

}  // namespace hideaway
