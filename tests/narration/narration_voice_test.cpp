// The voice in the mix: tests/scenarios/narration_voice.scn played with an offline mix, and
// again without its narration press. Everything else the book sounds is the same in both,
// so their difference is the voice alone: nothing before the press, then page 2's recording
// sample for sample from the press on, and nothing once the narration is over.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/scenario.h"
#include "narration/narration_run.h"
#include "support/real_book.h"
#include "support/scenario_mix.h"

namespace hideaway::test {
namespace {

struct Played {
  std::vector<std::int16_t> mix;  // interleaved stereo
  int pressTick = -1;             // ticks run before the narration press
};

// Runs the script line by line; without `press`, its narration press and the expects that
// follow it are left out.
Played play(bool press) {
  Played p;
  LinesMix run = mixOfLines("narration_voice", [&](const std::string& verb, const std::string& arg, int ticks) {
    if (verb == "press" && arg.rfind("cam1.megatext.", 0) == 0) {
      p.pressTick = ticks;
      return press;
    }
    return press || p.pressTick < 0 || verb != "expect";
  });
  p.mix = run.mix;
  EXPECT_EQ(p.mix.size(), std::size_t(run.ticks) * kTick * 2);
  return p;
}

TEST(NarrationVoice, TheMixCarriesThePagesVoiceFromThePressToTheEndAndNothingElse) {
  Played voiced = play(true), quiet = play(false);
  ASSERT_EQ(voiced.mix.size(), quiet.mix.size());
  ASSERT_GT(voiced.pressTick, 0);

  SoundData voice;
  std::string error;
  ASSERT_TRUE(decodeOgg(std::string(HIDEAWAY_CONTENT_DIR) + "/sounds/narration/page02.ogg",
                        48000, voice, error))
      << error;
  ASSERT_EQ(voice.channels, 1);
  const NarrationPage& two = narrationPages()[1];
  ASSERT_EQ(voice.frames, std::int64_t(two.last - 1) * kTick) << "page 2's length in ticks";

  // The n-th tick after the press enters the clip's frame n + 1 and plays the voice from
  // that frame's offset: each word is heard from the very tick on which it lights. Frame 1's
  // tick went by before the press, so that stretch of the recording is unheard and holds
  // nothing but the codec's faint spread of the first word (40 dB under the voice's peak).
  int voicePeak = 0, framePeak = 0;
  for (std::size_t i = 0; i < voice.samples.size(); ++i) {
    voicePeak = std::max(voicePeak, std::abs(int(voice.samples[i])));
    if (i < std::size_t(kTick)) framePeak = std::max(framePeak, std::abs(int(voice.samples[i])));
  }
  EXPECT_LT(framePeak, voicePeak / 100) << "frame 1 is heard";
  const std::size_t start = std::size_t(voiced.pressTick) * kTick;  // the first tick after
  const std::size_t end = start + std::size_t(voice.frames - kTick);
  auto heard = [&](std::size_t i, int side) { return voiced.mix[2 * i + side] - quiet.mix[2 * i + side]; };
  std::size_t before = 0, after = 0, off = 0;
  int worst = 0;
  for (std::size_t i = 0; i < voiced.mix.size() / 2; ++i) {
    for (int side = 0; side < 2; ++side) {
      if (i < start) {
        before += heard(i, side) != 0;
      } else if (i >= end) {
        after += heard(i, side) != 0;
      } else {
        // A centred mono voice at full volume, on both sides, at the mix's headroom, its
        // gain ramping in over the first frames as every new voice's does; rounding may
        // differ by one.
        const double ramp = std::min(1.0, double(i - start + 1) / Mixer::kRampFrames);
        const double want = voice.samples[i - start + kTick] * ramp * Mixer::kHeadroom;
        int miss = int(std::ceil(std::abs(heard(i, side) - want) - 1e-9));
        worst = std::max(worst, miss);
        off += miss > 1;
      }
    }
  }
  EXPECT_EQ(before, 0u) << "samples that differ before the press";
  EXPECT_EQ(after, 0u) << "samples that differ after the narration";
  EXPECT_EQ(off, 0u) << "voice samples off by more than one; the worst by " << worst;

  // And it is a voice, not silence: nothing is heard before the first word lights, and each
  // word is heard while it is the lit one, from the tick that lights it, the (step - 1)-th
  // after the press, to the tick that lights the next (whole sentences run their words
  // together, so no quiet gap need come between two words).
  auto peak = [&](std::size_t a, std::size_t b) {
    int p = 0;
    for (std::size_t i = a; i < b; ++i) p = std::max(p, std::abs(heard(i, 0)));
    return p;
  };
  auto lights = [&](int step) { return start + std::size_t(step - 2) * kTick; };
  const std::vector<int>& steps = story()[1].steps;
  EXPECT_LT(peak(start, lights(steps.front()) - 240), 300) << "quiet before the first word";
  for (std::size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE("word " + std::to_string(k + 1));
    const std::size_t to = k + 1 < steps.size() ? lights(steps[k + 1]) : end;
    EXPECT_GT(peak(lights(steps[k]), to), 3000) << "heard while lit";
  }
}

}  // namespace
}  // namespace hideaway::test
