// The book's sounds as a listener hears them: no sound of content/sounds/ clips, the nine
// narrated pages are read at one loudness, so no page is louder than the one before it, and
// each is heard the moment its narration's first tick begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "support/real_book.h"
#include "narration/pages.h"
#include "runtime/media.h"

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

SoundData decoded(const fs::path& file) {
  SoundData s;
  std::string error;
  EXPECT_TRUE(decodeOgg(file.string(), 48000, s, error)) << error;
  return s;
}

// Full scale is clipped: a peak at it, or the same extreme held over several samples.
TEST(SoundLevels, NoSoundOfTheBookReachesFullScale) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(HIDEAWAY_CONTENT_DIR "/sounds")) {
    if (entry.path().extension() != ".ogg") continue;
    SCOPED_TRACE(entry.path().string());
    ++files;
    SoundData s = decoded(entry.path());
    ASSERT_FALSE(s.samples.empty());
    int peak = 0, held = 0, longest = 0;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
      int v = std::abs(int(s.samples[i]));
      peak = std::max(peak, v);
      held = v >= 32000 ? held + 1 : 0;
      longest = std::max(longest, held);
    }
    EXPECT_LT(peak, 32500) << "a peak at full scale";
    EXPECT_LT(longest, 3) << "samples held at full scale";
  }
  EXPECT_GT(files, 9) << "the narration and the book's other sounds";
}

// The RMS level of the 20 ms stretches that hold voice, in dB of full scale.
double voicedLevel(const SoundData& s) {
  const std::size_t window = 960;
  double power = 0;
  std::size_t count = 0;
  for (std::size_t at = 0; at + window <= s.samples.size(); at += window) {
    double sum = 0;
    for (std::size_t i = at; i < at + window; ++i) sum += double(s.samples[i]) * s.samples[i];
    if (10 * std::log10(sum / window / (32768.0 * 32768.0) + 1e-12) > -45)
      power += sum, count += window;
  }
  return count ? 10 * std::log10(power / count / (32768.0 * 32768.0)) : -120;
}

TEST(SoundLevels, TheNinePagesAreReadAtOneLoudness) {
  std::vector<double> levels;
  for (const NarrationPage& page : narrationPages()) {
    SoundData s = decoded(std::string(HIDEAWAY_CONTENT_DIR) + "/" + voiceFile(page.page));
    levels.push_back(voicedLevel(s));
  }
  auto [quiet, loud] = std::minmax_element(levels.begin(), levels.end());
  EXPECT_LT(*loud - *quiet, 1.5) << "page " << (quiet - levels.begin()) + 1 << " at " << *quiet
                                 << " dB, page " << (loud - levels.begin()) + 1 << " at "
                                 << *loud << " dB";
  EXPECT_GT(*quiet, -26) << "every page is plainly heard";
}

// A page's frame 1 goes by before the press's first tick is mixed; from frame 2 the voice is
// heard within 20 ms (its first sample within 40 dB of its loudest), so a press is answered
// at once, and frame 1 holds nothing as loud as that.
TEST(SoundLevels, EachPageIsHeardAsItsSecondFrameBegins) {
  constexpr std::size_t kTick = 2000;
  for (const NarrationPage& page : narrationPages()) {
    SCOPED_TRACE("page " + std::to_string(page.page));
    SoundData s = decoded(std::string(HIDEAWAY_CONTENT_DIR) + "/" + voiceFile(page.page));
    ASSERT_EQ(s.channels, 1);
    ASSERT_GT(s.samples.size(), 2 * kTick);
    int peak = 0;
    for (std::int16_t v : s.samples) peak = std::max(peak, std::abs(int(v)));
    const double heard = peak * std::pow(10.0, -40 / 20.0);
    std::size_t first = 0;
    while (first < s.samples.size() && std::abs(int(s.samples[first])) < heard) ++first;
    EXPECT_GE(first, kTick) << "heard in frame 1";
    EXPECT_LT(double(first) - double(kTick), 0.020 * 48000) << "heard late into frame 2";
  }
}

}  // namespace
}  // namespace hideaway::test
