// A voice that plays a part of its sound: from a first frame, for a length, fading out before a
// cut; and a timeline sound that plays a part of its file.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/mixer.h"
#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

// Sample frame i of the sound holds i (mono), so the mix tells which frame was played.
SoundData counting(std::int64_t frames) {
  SoundData s;
  s.channels = 1;
  s.frames = frames;
  for (std::int64_t i = 0; i < frames; ++i) s.samples.push_back(std::int16_t(i));
  return s;
}

// The left channel of `frames` frames of mix, less the headroom.
std::vector<double> play(Mixer& m, int frames) {
  std::vector<std::int16_t> out(std::size_t(frames) * 2);
  m.render(out.data(), frames);
  std::vector<double> left;
  for (int f = 0; f < frames; ++f) left.push_back(out[2 * f] / Mixer::kHeadroom);
  return left;
}

TEST(SoundPart, AVoicePlaysItsPartOnlyFadingOutBeforeACut) {
  const SoundData sound = counting(3000);
  constexpr int kRamp = Mixer::kRampFrames;
  struct Case {
    const char* what;
    std::int64_t offset;
    bool loop;
    SoundPart part;
    // Frame f of the mix, past the ramp in, plays the sound's frame want(f), or nothing (-1).
    std::function<std::int64_t(int)> want;
    bool fadesOut;  // its last kRamp frames ramp down to silence
  };
  const std::vector<Case> cases = {
      {"the whole sound, to its last frame at full gain",
       0,
       false,
       {},
       [](int f) { return f < 3000 ? f : -1; },
       false},
      {"a part from its first frame to its end",
       0,
       false,
       {1000, 1500},
       [](int f) { return f < 500 ? 1000 + f : -1; },
       true},
      {"an offset counts from the part's first frame",
       200,
       false,
       {1000, 1500},
       [](int f) { return f < 300 ? 1200 + f : -1; },
       true},
      {"a part that loops wraps to its first frame, with no fade",
       0,
       true,
       {1000, 1400},
       [](int f) { return 1000 + f % 400; },
       false},
      {"an end past the sound's stops with the sound",
       0,
       false,
       {2500, 9000},
       [](int f) { return f < 500 ? 2500 + f : -1; },
       false},
  };
  for (const Case& c : cases) {
    Mixer m;
    VoiceId v = m.start(&sound, c.offset, c.loop, {1, 1}, c.part);
    ASSERT_TRUE(v) << c.what;
    std::vector<double> heard = play(m, 3200);
    int last = -1;  // the last frame played
    for (int f = 0; f < 3200; ++f)
      if (c.want(f) >= 0) last = f;
    for (int f = 0; f < 3200; ++f) {
      const std::int64_t want = c.want(f);
      const double ramp = std::min(1.0, double(f + 1) / kRamp);  // every voice ramps in
      double gain = ramp;
      if (c.fadesOut && want >= 0) gain = std::min(gain, double(last - f) / kRamp);
      const double expected = want < 0 ? 0 : double(want) * gain;
      ASSERT_NEAR(heard[f], expected, 2.5 + 0.02 * std::abs(expected)) << c.what << " at " << f;
    }
    if (c.fadesOut) {
      EXPECT_LT(std::abs(heard[last]), 1000.0 / kRamp + 3) << c.what << ": no click";
    }
    EXPECT_EQ(m.sounding(v), c.loop) << c.what << ": a one-shot part is over at its end";
  }
}

TEST(SoundPart, APartThatIsEmptyOrOutsideTheSoundPlaysNothing) {
  const SoundData sound = counting(1000);
  Mixer m;
  EXPECT_FALSE(m.start(&sound, 0, false, {1, 1}, {500, 500})) << "ends where it begins";
  EXPECT_FALSE(m.start(&sound, 0, false, {1, 1}, {1200, 1400})) << "past the sound's end";
  EXPECT_EQ(m.activeVoices(), 0);
}

// root > word (frames 1..6) whose sound, on frames 2..6, is the part 4000..9000 of a sound of
// five ticks of level steps (1000 in the first tick, 2000 in the second, ...).
TEST(SoundPart, ATimelineSoundPlaysItsPartFromTheFirstFrameOfItsSpan) {
  FixtureBook fb;
  fb.symbol("root", 1);
  fb.symbol("word", 6);
  fb.child("root", "word", "word");
  SoundPlacement& sp = fb.sound("word", 5, 0.5, 2, 6);
  sp.part = {4000, 9000};
  auto* data = const_cast<SoundData*>(&sp.sound->data());  // decoded in the fixture; ours
  for (std::int64_t f = 0; f < data->frames; ++f)
    data->samples[f * 2] = data->samples[f * 2 + 1] = std::int16_t(1000 * (1 + f / 2000));
  fb.finish();
  FixtureStage fs(fb);
  fs.stage.start();
  std::vector<double> levels;
  for (int t = 0; t < 5; ++t) {
    fs.stage.tick();
    std::vector<double> heard = play(fs.stage.mixer(), 2000);
    levels.push_back(std::round(heard[1000]));  // mid-tick, past the ramps
  }
  // Frame 2 plays from the part's first frame, in the sound's third tick (3000); the part ends
  // at 9000, half-way through frame 4's stretch, and is silent from there.
  EXPECT_EQ(levels, (std::vector<double>{3000, 4000, 0, 0, 0}));
}

}  // namespace
}  // namespace hideaway::test
