/*
 * Streams 16-bit stereo samples behind an 80-byte header that is written twice. open() puts down a
 * header with zero sizes, write() appends samples and counts frames, and finish() seeks back to
 * overwrite the header with the real sizes. The first failure stays in error_; from then on
 * write() refuses data and finish() just closes the file. The sizes in the file are right only
 * once finish() has succeeded, so the target must be seekable.
 */
#include "runtime/wav.h"

#include <bit>
#include <cerrno>
#include <cstring>

namespace hideaway {

namespace {
constexpr std::uint32_t kRateDefault = 48000;

// Low byte first on any host: put(b, 0x1234, 2) appends 0x34, 0x12. Bits above `bytes` are
// dropped.
void put(std::vector<unsigned char>& b, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void tag(std::vector<unsigned char>& b, const char* t) { b.insert(b.end(), t, t + 4); }

// The 80-byte header: RIFF, a 28-byte chunk kept for the 64-bit sizes, fmt, data.
std::vector<unsigned char> header(std::uint32_t rate, std::uint64_t dataBytes, bool rf64) {
  std::vector<unsigned char> h;
  // RIFF counts everything after its own tag and size field: 80 - 8 = 72 header bytes, plus the
  // samples.
  std::uint64_t riff = 72 + dataBytes;
  tag(h, rf64 ? "RF64" : "RIFF");
  put(h, rf64 ? 0xFFFFFFFFu : riff, 4);
  tag(h, "WAVE");
  tag(h, rf64 ? "ds64" : "JUNK");
  put(h, 28, 4);
  put(h, rf64 ? riff : 0, 8);
  put(h, rf64 ? dataBytes : 0, 8);
  put(h, rf64 ? dataBytes / 4 : 0, 8);
  put(h, 0, 4);  // no table
  tag(h, "fmt ");
  put(h, 16, 4);
  put(h, 1, 2);  // PCM
  put(h, 2, 2);
  put(h, rate, 4);
  put(h, std::uint64_t(rate) * 4, 4);
  put(h, 4, 2);
  put(h, 16, 2);
  tag(h, "data");
  put(h, rf64 ? 0xFFFFFFFFu : dataBytes, 4);
  return h;
}
}  // namespace

WavWriter::~WavWriter() {
  if (file_) finish();
}

bool WavWriter::fault(const std::string& what) {
  // Keeps the first failure, the one that explains the later ones. Callers zero errno beforehand
  // so that no stale reason is appended.
  if (error_.empty())
    error_ = path_ + ": " + what + (errno ? std::string(" (") + std::strerror(errno) + ")" : "");
  return false;
}

bool WavWriter::open(const std::string& path, int rate, std::string& error) {
  path_ = path;
  error_.clear();
  frames_ = 0;
  errno = 0;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    fault("cannot be written");
    error = error_;
    return false;
  }
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferBytes);
  // Must precede any other operation on the stream, and the buffer must live until fclose.
  std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferBytes);
  std::vector<unsigned char> h = header(rate > 0 ? std::uint32_t(rate) : kRateDefault, 0, false);
  if (std::fwrite(h.data(), 1, h.size(), file_) != h.size() || std::fflush(file_) != 0) {
    fault("cannot be written");
    std::fclose(file_);
    file_ = nullptr;
    error = error_;
    return false;
  }
  rate_ = rate > 0 ? std::uint32_t(rate) : kRateDefault;
  return true;
}

bool WavWriter::write(const std::int16_t* stereo, std::size_t frames) {
  if (!file_ || !error_.empty()) return false;
  errno = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // The file's byte order already: no copy.
    if (std::fwrite(stereo, 4, frames, file_) != frames) return fault("cannot be written");
    frames_ += frames;
    return true;
  }
  bytes_.resize(frames * 4);
  for (std::size_t i = 0; i < frames * 2; ++i) {
    auto v = static_cast<std::uint16_t>(stereo[i]);
    bytes_[2 * i] = static_cast<unsigned char>(v);
    bytes_[2 * i + 1] = static_cast<unsigned char>(v >> 8);
  }
  errno = 0;
  if (std::fwrite(bytes_.data(), 1, bytes_.size(), file_) != bytes_.size())
    return fault("cannot be written");
  frames_ += frames;
  return true;
}

bool WavWriter::finish() {
  if (!file_) return error_.empty();
  std::uint64_t data = frames_ * 4;
  // Both forms are 80 bytes long, so rewriting never touches the samples.
  std::vector<unsigned char> h = header(rate_, data, data > plainLimit_);
  errno = 0;
  if (error_.empty() &&
      (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0 ||
       std::fwrite(h.data(), 1, h.size(), file_) != h.size()))
    fault("cannot be written");
  // Closes even after an earlier failure; buffered data may fail only here, so the result counts.
  if (std::fclose(file_) != 0) fault("cannot be written");
  file_ = nullptr;
  return error_.empty();
}

bool writeWav(const std::string& path, const std::vector<std::int16_t>& stereo, int rate) {
  WavWriter w;
  std::string error;
  if (!w.open(path, rate, error)) return false;
  // A failure here is kept in error_, so finish() reports it. An odd last sample is dropped: 5
  // samples make 2 frames.
  w.write(stereo.data(), stereo.size() / 2);
  return w.finish();
}

}  // namespace hideaway
