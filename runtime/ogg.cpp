// Ogg Vorbis decoding with stb_vorbis, in every build: the same code gives the same samples, so
// the offline mix of a scenario is byte for byte the same natively and in WebAssembly.
#include <algorithm>
#include <string>

#include "runtime/limits.h"
#include "runtime/media.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace hideaway {

namespace {

struct Closer {
  stb_vorbis* v;
  ~Closer() {
    if (v) stb_vorbis_close(v);
  }
};

bool headerFits(stb_vorbis* v, int rate, std::string& error) {
  stb_vorbis_info info = stb_vorbis_get_info(v);
  if (int(info.sample_rate) == rate && info.channels >= 1 && info.channels <= 2) return true;
  error = "needs " + std::to_string(rate) + " Hz mono or stereo, has " +
          std::to_string(info.sample_rate) + " Hz with " + std::to_string(info.channels) +
          " channels";
  return false;
}

bool decodeOpened(stb_vorbis* v, int rate, SoundData& out, std::string& error) {
  if (!headerFits(v, rate, error)) return false;
  out.channels = stb_vorbis_get_info(v).channels;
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
      return false;
    }
  }
  if (out.samples.empty() && stb_vorbis_get_error(v) != VORBIS__no_error) {
    error = "damaged Ogg Vorbis stream";
    return false;
  }
  out.samples.shrink_to_fit();  // a claim longer than the stream reserved too much
  out.frames = std::int64_t(out.samples.size()) / out.channels;
  return true;
}

}  // namespace

bool decodeOgg(const std::string& path, int rate, SoundData& out, std::string& error) {
  int failure = 0;
  Closer v{stb_vorbis_open_filename(path.c_str(), &failure, nullptr)};
  if (!v.v) {
    error = "not a readable Ogg Vorbis file";
    return false;
  }
  out.file = path;
  return decodeOpened(v.v, rate, out, error);
}

bool checkOgg(const std::string& path, int rate, OggCheck& out, std::string& error) {
  int failure = 0;
  Closer v{stb_vorbis_open_filename(path.c_str(), &failure, nullptr)};
  if (!v.v) {
    error = "not a readable Ogg Vorbis file";
    return false;
  }
  if (!headerFits(v.v, rate, error)) return false;
  out.channels = stb_vorbis_get_info(v.v).channels;
  // Opening decoded the first packet; a few samples more prove the audio packets decode, so
  // that the whole decode cannot end empty and damaged.
  short first[64];
  bool sounds = stb_vorbis_get_samples_short_interleaved(v.v, out.channels, first, 32) > 0;
  unsigned claimed = stb_vorbis_stream_length_in_samples(v.v);
  out.deferrable = sounds && claimed > 0 && claimed <= limits::kMaxSoundFrames;
  return true;
}

}  // namespace hideaway
