// The sound scenarios again, through the runner binary with --audio-out: the WAV is silent
// where it must be, and each field is heard with the balance of where it stands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "sound/sound_support.h"
#include "support/scenario_mix.h"
#include "support/real_book.h"

namespace hideaway::test {
namespace {

TEST(SoundWav, FieldsAreSilentOrHeardWithTheBalanceOfWhereTheyStand) {
  std::vector<std::int16_t> mix = mixOf("sound_fields");
  ASSERT_EQ(mix.size(), std::size_t(115) * kTick * 2) << "115 ticks of stereo";

  // The tone's own level, as the runner decodes it.
  SoundData tone;
  std::string error;
  ASSERT_TRUE(decodeOgg(std::string(HIDEAWAY_TEST_DIR) + "/sound/books/fields/sounds/tone.ogg",
                        48000, tone, error))
      << error;
  double sum = 0;
  for (std::int16_t s : tone.samples) sum += double(s) * s;
  const double T = std::sqrt(sum / double(tone.samples.size()));
  ASSERT_GT(T, 10000);

  const double clockVolume = 1 - 188 / 750.0, clockPan = 700 / 512.0 - 1;
  struct Window {
    const char* what;
    int first, last;  // ticks, away from the ticks on which fields come and go
    double left, right;
  };
  for (const Window& w : std::vector<Window>{
           {"nothing placed yet", 1, 10, 0, 0},
           {"field right of centre", 12, 29, 0, 0.1488},
           {"field left of centre", 32, 49, 0.1488, 0},
           {"field at the centre", 52, 69, 1 / 6.0, 1 / 6.0},
           {"fields out of reach", 71, 90, 0, 0},
           {"clock a little right", 92, 109, clockVolume * (1 - clockPan), clockVolume},
           {"all gone", 111, 115, 0, 0},
       }) {
    SCOPED_TRACE(w.what);
    Levels heard = ticks(mix, w.first, w.last);
    if (w.left == 0 && w.right == 0) {
      EXPECT_EQ(heard.peak, 0);
      continue;
    }
    // A side turned fully down carries nothing at all; the other side its gain of the tone.
    EXPECT_NEAR(heard.left, w.left * T, 0.01 * T * std::max(w.left, 0.01));
    EXPECT_NEAR(heard.right, w.right * T, 0.01 * T * std::max(w.right, 0.01));
    if (w.left == 0) {
      EXPECT_EQ(heard.left, 0);
    }
    if (w.right == 0) {
      EXPECT_EQ(heard.right, 0);
    }
  }
}

TEST(SoundWav, TheBankIsSilentOnItsFirstTickThenTheForestPlaysAtOneTenth) {
  std::vector<std::int16_t> mix = mixOf("sound_bank");
  ASSERT_EQ(mix.size(), std::size_t(12) * kTick * 2);
  EXPECT_EQ(ticks(mix, 1, 1).peak, 0) << "the bed is silent on its first frame";

  // The bed's loop started with the bank, so tick t of the mix is the forest's tick t.
  const Symbol* loop = realBook().symbol("forestloop");
  ASSERT_TRUE(loop && loop->sounds.size() == 1);
  const SoundData& forest = loop->sounds[0].sound->data();
  ASSERT_EQ(forest.channels, 2);
  Levels source = levels(forest.samples.data() + 2 * 2 * kTick, 10 * kTick);
  Levels heard = ticks(mix, 3, 12);
  ASSERT_GT(source.left, 100);
  EXPECT_NEAR(heard.left, 0.1 * source.left, 0.02 * 0.1 * source.left);
  EXPECT_NEAR(heard.right, 0.1 * source.right, 0.02 * 0.1 * source.right);
}

}  // namespace
}  // namespace hideaway::test
