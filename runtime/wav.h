#pragma once
// 16-bit stereo PCM WAV files, for the offline mix, written as the ticks run.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace hideaway {

// Streams interleaved stereo samples to a file in bounded memory. The file is a plain RIFF
// WAVE while its data fits the 32-bit sizes; a longer one is finished as RF64 (the JUNK chunk
// reserved after the header becomes its ds64 chunk of 64-bit sizes), so no size ever wraps.
class WavWriter {
 public:
  WavWriter() = default;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  ~WavWriter();  // finishes an open file

  // Creates the file and writes its header; false with `error` when it cannot be written.
  bool open(const std::string& path, int rate, std::string& error);
  bool isOpen() const { return file_ != nullptr; }
  // Appends `frames` stereo frames; false with error() once a write fails.
  bool write(const std::int16_t* stereo, std::size_t frames);
  // Writes the sizes into the header and closes; false with error() when anything failed.
  bool finish();
  const std::string& error() const { return error_; }
  std::uint64_t frames() const { return frames_; }

  static constexpr std::size_t kBufferBytes = std::size_t(1) << 20;

  // Data bytes past which the file is finished as RF64 (a plain WAVE holds at most this many).
  static constexpr std::uint64_t kPlainLimit = 0xFFFFFFFFull - 72;
  // For tests: finish as RF64 past `bytes` instead.
  void setPlainLimit(std::uint64_t bytes) { plainLimit_ = bytes; }

 private:
  bool fault(const std::string& what);

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string error_;
  std::uint64_t frames_ = 0;
  std::uint64_t plainLimit_ = kPlainLimit;
  std::uint32_t rate_ = 48000;
  // The file's buffer: a tick's 8 kB go out in writes of a megabyte. Ours, since the C
  // library sizes a buffer it allocates itself by the file system's block (4 kB), whatever
  // size is asked for.
  std::unique_ptr<char[]> buffer_;
  std::vector<unsigned char> bytes_;  // one write's samples, little-endian
};

// Writes a whole mix at once; false when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<std::int16_t>& stereo, int rate);

}  // namespace hideaway
