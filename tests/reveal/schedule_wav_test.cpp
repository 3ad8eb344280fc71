// The schedules heard through the runner's --audio-out: the front door opens the forest bed up
// to its full volume and lets it fall back; and before anyone opens anything no hidden
// monster's voice is heard.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <string>

#include "runtime/media.h"
#include "support/scenario_mix.h"

namespace hideaway::test {
namespace {

// The RMS of a voice line of the sound bank, as the mix would carry it at volume 1.
double voiceLevel(const std::string& file) {
  SoundData voice;
  std::string error;
  EXPECT_TRUE(decodeOgg(std::string(HIDEAWAY_CONTENT_DIR) + "/sounds/voices/" + file, 48000,
                        voice, error))
      << error;
  double sum = 0;
  for (std::int16_t s : voice.samples) sum += double(s) * s;
  return voice.samples.empty() ? 0 : std::sqrt(sum / double(voice.samples.size()));
}

TEST(ScheduleWav, OpeningTheFrontDoorRaisesTheForestBed) {
  std::vector<std::int16_t> mix = mixOf("reveal_frontdoor_forest");
  // Ticks of reveal_frontdoor_forest.scn: the pull begins after tick 1716, the door stands
  // wide open from about 1760 (its sound and the monster's line over by 1900), is let go at
  // 1996 and has shut, its close sound over, by 2080.
  ASSERT_EQ(mix.size(), std::size_t(2146) * kTick * 2);
  Levels before = ticks(mix, 1620, 1715), open = ticks(mix, 1900, 1995),
         after = ticks(mix, 2080, 2146);
  ASSERT_GT(before.left, 50) << "the bed is heard at 0.1";
  EXPECT_GT(open.left, 6 * before.left) << "ten times the bed's volume";
  EXPECT_GT(open.right, 6 * before.right);
  EXPECT_LT(after.left, 1.4 * before.left) << "back at 0.1";
  EXPECT_GT(after.left, 0.7 * before.left);
}

TEST(ScheduleWav, NoMonsterIsHeardBeforeAnythingIsOpened) {
  std::vector<std::int16_t> mix = mixOf("reveal_quiet_start");
  const int total = int(mix.size() / (2 * kTick));
  ASSERT_EQ(total, 716);
  // Half the level of the quietest hidden voice's line: a voice at full volume in any stretch
  // of half a second stands far above what the still pages carry (the bed, the fields).
  double voice = std::min(voiceLevel("bedmonster_talk01.ogg"), voiceLevel("stairmonster_talk01.ogg"));
  ASSERT_GT(voice, 1000);
  // The start-up and the title page, until the page turn at tick 317 (on the bed's page the
  // mother greets the reader aloud; there the scenario checks the monsters' voices by state).
  for (int t = 1; t + 11 <= 316; t += 12) {
    Levels l = ticks(mix, t, t + 11);
    EXPECT_LT(std::max(l.left, l.right), voice / 2) << "ticks " << t << " to " << t + 11;
  }
}

}  // namespace
}  // namespace hideaway::test
