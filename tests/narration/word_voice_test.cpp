// The words' voices in the mix: tests/scenarios/words_voice.scn played with an offline mix, and
// again without its taps. All else the book sounds is the same in both, so their difference is
// what the taps said: a page's word is its part of the page's voice (the part the word times
// give it, fading out over the ramp before its cut), a picture word its own voice, each from
// the first tick after its tap, and nothing else, before or after.
#include <gtest/gtest.h>

#include <cmath>

#include "app/scenario.h"
#include "support/real_book.h"
#include "support/scenario_mix.h"

namespace hideaway::test {
namespace {

struct Played {
  std::vector<std::int16_t> mix;  // interleaved stereo
  std::vector<int> tapTicks;      // ticks run before each tap
};

Played play(bool taps) {
  Played p;
  p.mix = mixOfLines("words_voice", [&](const std::string& verb, const std::string&, int ticks) {
    if (verb != "tap") return true;
    p.tapTicks.push_back(ticks);
    return taps;
  }).mix;
  return p;
}

SoundData decoded(const std::string& file) {
  SoundData s;
  std::string error;
  EXPECT_TRUE(decodeOgg(std::string(HIDEAWAY_CONTENT_DIR) + "/" + file, 48000, s, error)) << error;
  return s;
}

// What a class's first sound plays: its file and its part (the whole file where it has none).
struct Said {
  SoundData voice;
  std::int64_t first = 0, end = 0;
  bool cut = false;  // a part short of the file's end, which fades out
};
Said saidBy(const std::string& cls) {
  const Symbol* s = realBook().symbol(cls);
  EXPECT_TRUE(s && !s->sounds.empty()) << cls;
  if (!s || s->sounds.empty()) return {};
  const SoundPlacement& sp = s->sounds.front();
  Said said{decoded(sp.file), sp.part.first, sp.part.end, false};
  if (said.end < 0) said.end = said.voice.frames;
  said.cut = said.end < said.voice.frames;
  return said;
}

TEST(WordVoice, ATapSaysItsWordsPartOfTheVoiceAndNothingElse) {
  Played tapped = play(true), quiet = play(false);
  ASSERT_EQ(tapped.mix.size(), quiet.mix.size());
  ASSERT_EQ(tapped.tapTicks.size(), 2u);
  // The word times of page 3's word 3 lie inside the page's voice, in the word's light.
  const std::vector<Said> said = {saidBy("narr03word3voice"), saidBy("pictureword_door")};
  ASSERT_EQ(said[0].voice.channels, 1);
  EXPECT_TRUE(said[0].cut) << "a word is a part of its page's voice";
  EXPECT_FALSE(said[1].cut) << "a picture word's voice is all its own";
  const NarrationPage& three = narrationPages()[2];
  EXPECT_GE(said[0].first, std::int64_t(three.steps[2] - 1) * kTick) << "not before it lights";
  EXPECT_LE(said[0].end, std::int64_t(three.steps[3]) * kTick) << "over before the next lights";

  auto heard = [&](std::size_t i, int side) {
    return tapped.mix[2 * i + side] - quiet.mix[2 * i + side];
  };
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  for (std::size_t w = 0; w < said.size(); ++w) {
    const Said& s = said[w];
    const std::size_t start = std::size_t(tapped.tapTicks[w]) * kTick;  // the tick after the tap
    const std::size_t length = std::size_t(s.end - s.first);
    spans.push_back({start, start + length});
    int worst = 0;
    std::size_t off = 0;
    for (std::size_t i = 0; i < length; ++i) {
      // Ramped in as every voice is; a cut part ramps out over its last frames.
      double gain = std::min(1.0, double(i + 1) / Mixer::kRampFrames);
      if (s.cut) gain = std::min(gain, double(length - 1 - i) / Mixer::kRampFrames);
      const double want = s.voice.samples[std::size_t(s.first) + i] * gain * Mixer::kHeadroom;
      for (int side = 0; side < 2; ++side) {
        int miss = int(std::ceil(std::abs(heard(start + i, side) - want) - 1e-9));
        worst = std::max(worst, miss);
        off += miss > 1;
      }
    }
    EXPECT_EQ(off, 0u) << "word " << w << ": samples off by more than one; the worst by " << worst;
  }
  std::size_t elsewhere = 0;
  for (std::size_t i = 0; i < tapped.mix.size() / 2; ++i) {
    bool inSpan = false;
    for (auto [a, b] : spans) inSpan = inSpan || (i >= a && i < b);
    if (!inSpan) elsewhere += heard(i, 0) != 0 || heard(i, 1) != 0;
  }
  EXPECT_EQ(elsewhere, 0u) << "samples that differ outside the words";
}

}  // namespace
}  // namespace hideaway::test
