// Ogg Vorbis decoding with stb_vorbis, in every build: the same code gives the same samples, so
// the offline mix of a scenario is byte for byte the same natively and in WebAssembly.
#include <algorithm>
#include <cstdint>
#include <cstdio>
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

namespace {

constexpr std::size_t kProbeBytes = 64 * 1024;

// The first `bytes` bytes of the file, or with `fromEnd` its last ones (all of a smaller file);
// the file's size in `size`. Empty when the file cannot be read.
std::string readPart(std::FILE* f, bool fromEnd, std::size_t bytes, long& size) {
  std::string part;
  if (std::fseek(f, 0, SEEK_END) != 0 || (size = std::ftell(f)) < 0) return part;
  std::size_t n = std::min<std::size_t>(bytes, std::size_t(size));
  if (std::fseek(f, fromEnd ? size - long(n) : 0, SEEK_SET) != 0) return part;
  part.resize(n);
  part.resize(std::fread(part.data(), 1, n, f));
  return part;
}

// The granule position of the last whole page in `tail`: the sample frames the stream claims.
// Zero when no page is whole or the last claims nothing.
std::uint64_t lastGranule(const std::string& tail) {
  for (std::size_t at = tail.rfind("OggS"); at != std::string::npos;
       at = at ? tail.rfind("OggS", at - 1) : std::string::npos) {
    if (at + 27 > tail.size() || tail[at + 4] != 0) continue;
    std::size_t segments = static_cast<unsigned char>(tail[at + 26]), length = 27 + segments;
    if (at + length > tail.size()) continue;
    for (std::size_t k = 0; k < segments; ++k)
      length += static_cast<unsigned char>(tail[at + 27 + k]);
    if (at + length > tail.size()) continue;
    std::uint64_t granule = 0;
    for (int i = 7; i >= 0; --i)
      granule = granule << 8 | static_cast<unsigned char>(tail[at + 6 + i]);
    return granule == ~std::uint64_t(0) ? 0 : granule;
  }
  return 0;
}

// The check on the file's head and tail alone. False when they do not settle it (a fault, or
// headers longer than the head), and the whole file is then opened as a decode would.
bool checkParts(const std::string& path, int rate, OggCheck& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  long size = 0;
  std::string head = readPart(f, false, kProbeBytes, size);
  std::string tail = readPart(f, true, kProbeBytes, size);
  std::fclose(f);
  int failure = 0;
  Closer v{stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(head.data()),
                                  int(head.size()), &failure, nullptr)};
  std::string ignored;
  if (!v.v || !headerFits(v.v, rate, ignored)) return false;
  out.channels = stb_vorbis_get_info(v.v).channels;
  short first[64];
  if (stb_vorbis_get_samples_short_interleaved(v.v, out.channels, first, 32) <= 0) return false;
  std::uint64_t claimed = lastGranule(tail);
  out.deferrable = claimed > 0 && claimed <= std::uint64_t(limits::kMaxSoundFrames);
  return true;
}

}  // namespace

bool checkOgg(const std::string& path, int rate, OggCheck& out, std::string& error) {
  // Most files are settled by their first and last 64 kB, read at once (the decoder reads a
  // file byte by byte).
  if (checkParts(path, rate, out)) return true;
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
