// A sound's samples freed and decoded again: what a front end short of memory does with the
// sounds far behind the reader.
#include <gtest/gtest.h>

#include "runtime/book.h"
#include "runtime/mixer.h"

#include "support/ogg_bytes.h"
#include "support/temp_content.h"

namespace hideaway::test {
namespace {

TEST(SoundRelease, ADecodedSoundIsFreedAndItsNextPlayDecodesTheSameSamples) {
  TempContent c;
  c.write("book.json", R"({"root": "r", "symbols": {"r": {"sounds": [{"file": "sounds/door.ogg"}]}}})");
  c.write("sounds/door.ogg", contentBytes("sounds/door.ogg"));
  std::unique_ptr<Book> book = loadBook(c.dir());
  const Sound& s = *book->symbols.at("r")->sounds.at(0).sound;

  EXPECT_FALSE(s.release()) << "nothing decoded yet";
  const SoundData& first = s.data();
  const std::vector<std::int16_t> samples = first.samples;
  const std::int64_t frames = first.frames;
  ASSERT_GT(frames, 0);

  ASSERT_TRUE(s.release());
  EXPECT_FALSE(s.decoded());
  EXPECT_FALSE(s.data().samples.empty());
  EXPECT_TRUE(s.decoded());
  EXPECT_EQ(&s.data(), &first) << "the same place, so a mixer's pointer to it stays good";
  EXPECT_EQ(s.data().frames, frames);
  EXPECT_EQ(s.data().samples, samples);
  EXPECT_EQ(s.data().file, s.file());
}

TEST(SoundRelease, ASoundWithNoFileBehindItKeepsItsSamples) {
  SoundData d;
  d.channels = 1;
  d.frames = 3;
  d.samples = {1, 2, 3};
  Sound s(d);
  EXPECT_FALSE(s.release());
  EXPECT_TRUE(s.decoded());
  EXPECT_EQ(s.data().samples, d.samples);
}

// A voice reads its sound's samples until it has ramped out, so they may be freed only then.
TEST(SoundRelease, AMixerPlaysASoundUntilItsVoiceHasRampedOut) {
  SoundData a, b;
  a.frames = b.frames = 48000;
  a.samples.assign(48000, 100);
  b.samples.assign(48000, 100);
  Mixer m;
  EXPECT_FALSE(m.plays(&a));
  VoiceId v = m.start(&a, 0, false, {1, 1});
  EXPECT_TRUE(m.plays(&a));
  EXPECT_FALSE(m.plays(&b));
  m.stop(v);
  EXPECT_TRUE(m.plays(&a)) << "ramping out";
  std::vector<std::int16_t> out(2 * Mixer::kRampFrames * 2);
  m.render(out.data(), Mixer::kRampFrames * 2);
  EXPECT_FALSE(m.plays(&a));
}

}  // namespace
}  // namespace hideaway::test
