// The offline mix's file, written as it comes: a plain WAVE while the sizes fit 32 bits, RF64
// with 64-bit sizes past that, and a write that cannot happen said at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/wav.h"

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}
// Reads n bytes of b from offset at as an unsigned little-endian number. It goes from the highest
// byte down, so bytes 04 03 give 0x0304. The cast stops a byte above 127 from being sign-extended,
// and at() throws on a file that is too short.
std::uint64_t le(const std::string& b, std::size_t at, int n) {
  std::uint64_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b.at(at + i));
  return v;
}

TEST(WavWriter, SizesStayTrueAsPlainWaveOrAsRf64) {
  struct Case {
    const char* what;
    std::uint64_t plainLimit;
    bool rf64;
  };
  const std::size_t frames = 3001;  // in writes of 1000, 2000 and 1
  // The lowered limit of 4000 is passed by the 12004 bytes of samples, so the 64-bit form is
  // reached without a file of gigabytes.
  for (const Case& k : std::vector<Case>{{"plain", WavWriter::kPlainLimit, false},
                                         {"past the plain limit", 4000, true}}) {
    fs::path file = fs::path(::testing::TempDir()) / "wav_writer.wav";
    std::vector<std::int16_t> mix(frames * 2);
    // Neighbouring samples differ by 37, so a shifted or swapped sample shows. The cast wraps to
    // 16 bits: sample 2000 is 44000, stored as -21536.
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = static_cast<std::int16_t>(i * 37 - 30000);
    WavWriter w;
    w.setPlainLimit(k.plainLimit);
    std::string error;
    ASSERT_TRUE(w.open(file.string(), 48000, error)) << error;
    EXPECT_TRUE(w.write(mix.data(), 1000));
    // Pointers step in samples and counts are in frames of two samples, so 1000 frames on is 2000
    // samples on.
    EXPECT_TRUE(w.write(mix.data() + 2000, 2000));
    EXPECT_TRUE(w.write(mix.data() + 6000, 1));
    ASSERT_TRUE(w.finish()) << w.error();
    std::string b = bytesOf(file);
    const std::uint64_t data = frames * 4;
    // Both forms have an 80-byte header: 12 for the RIFF start, 36 for the JUNK or ds64 chunk, 24
    // for the format and 8 for the data chunk's head.
    ASSERT_EQ(b.size(), 80 + data) << k.what;
    EXPECT_EQ(b.substr(0, 4), k.rf64 ? "RF64" : "RIFF") << k.what;
    EXPECT_EQ(b.substr(8, 4), "WAVE");
    EXPECT_EQ(b.substr(12, 4), k.rf64 ? "ds64" : "JUNK") << k.what;
    EXPECT_EQ(le(b, 16, 4), 28u);
    EXPECT_EQ(b.substr(48, 4), "fmt ");
    EXPECT_EQ(le(b, 56, 2), 1u);      // PCM
    EXPECT_EQ(le(b, 58, 2), 2u);      // stereo
    EXPECT_EQ(le(b, 60, 4), 48000u);
    EXPECT_EQ(le(b, 70, 2), 16u);
    EXPECT_EQ(b.substr(72, 4), "data");
    if (k.rf64) {
      // All ones in a 32-bit size field sends the reader to ds64 for the real size.
      EXPECT_EQ(le(b, 4, 4), 0xFFFFFFFFu);
      EXPECT_EQ(le(b, 76, 4), 0xFFFFFFFFu);
      EXPECT_EQ(le(b, 20, 8), 72 + data);  // RIFF size
      EXPECT_EQ(le(b, 28, 8), data);
      EXPECT_EQ(le(b, 36, 8), frames);
    } else {
      EXPECT_EQ(le(b, 4, 4), 72 + data);
      EXPECT_EQ(le(b, 76, 4), data);
    }
    // The samples as written, little-endian, in order.
    EXPECT_EQ(static_cast<std::int16_t>(le(b, 80, 2)), mix[0]);
    // Frame 1000 is the first of the second write, so this checks the seam between two writes.
    EXPECT_EQ(static_cast<std::int16_t>(le(b, 80 + 1000 * 4, 2)), mix[2000]) << k.what;
    EXPECT_EQ(static_cast<std::int16_t>(le(b, 80 + data - 2, 2)), mix[6001]) << k.what;
  }
}

TEST(WavWriter, AFileThatCannotBeWrittenIsSaidAtOpenOrAtTheWrite) {
  WavWriter w;
  std::string error;
  EXPECT_FALSE(w.open("/nonexistent-folder/mix.wav", 48000, error));
  EXPECT_NE(error.find("/nonexistent-folder/mix.wav: cannot be written"), std::string::npos)
      << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_FALSE(w.isOpen());
  // A full disk: writes fail as they happen, and finishing says so.
  if (fs::exists("/dev/full")) {
    WavWriter full;
    ASSERT_TRUE(full.open("/dev/full", 48000, error) || !error.empty());
    std::vector<std::int16_t> mix(2 * 100000);
    bool ok = full.isOpen() && full.write(mix.data(), 100000);
    // The failure may show at open, at the write, or only at finish if the bytes were buffered
    // until then; each of these passes.
    EXPECT_FALSE(ok && full.finish());
    EXPECT_NE(full.error().find("/dev/full"), std::string::npos) << full.error();
  }
}

}  // namespace
}  // namespace hideaway::test
