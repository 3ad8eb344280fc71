// The reading modes through the runner: auto-play from the cover to the end, "read to me" on
// every arrival, a reader's press and finger against auto-play's wait, and the book as it
// always was in "read it myself".
#include <gtest/gtest.h>

#include <cmath>

#include "reading/modes_run.h"
#include "support/real_book.h"

namespace hideaway::test {
namespace {

constexpr int kMyself = 0, kToMe = 1, kAuto = 2;
constexpr int kTick = 2000;  // sample frames per tick

int pageOf(int bankFrame) { return bankFrame - 2; }  // the bank's frame N + 2 reads page N
std::string speaker(int stop) { return *readingDef().speakerAt(stop); }

// The normalised correlation of the mix (both channels summed) with `voice` laid in from
// sample frame `at`: 1 where the mix is that voice alone at any gain.
double correlation(const std::vector<std::int16_t>& mix, std::size_t at, const SoundData& voice) {
  double xy = 0, xx = 0, yy = 0;
  for (std::int64_t i = 0; i < voice.frames; ++i) {
    const std::size_t k = (at + std::size_t(i)) * 2;
    if (k + 1 >= mix.size()) break;
    const double x = double(mix[k]) + double(mix[k + 1]), y = voice.samples[std::size_t(i)];
    xy += x * y, xx += x * x, yy += y * y;
  }
  return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

TEST(ReadingModes, AutoPlayFromTheCoverReadsEveryPageOnceInOrderAndStopsAtTheEnd) {
  ModesRun run(kAuto, {}, true);
  const int last = readingDef().lastStop();
  ASSERT_EQ(last, stopCount()) << "the modes' pages end at the book's last stop";
  const auto atTheEnd = [&] {
    return run.root().setNow == last && run.idle() && !run.readings.empty() &&
           run.readings.back().stop == last;
  };
  ASSERT_TRUE(run.until(20000, atTheEnd)) << "stop " << run.root().setNow;
  run.ticks(1000);  // nothing more happens: auto-play ends there

  EXPECT_EQ(run.root().readMode, kAuto);
  EXPECT_EQ(run.root().setNow, last);
  ASSERT_EQ(run.readings.size(), std::size_t(last - 1));
  ASSERT_EQ(run.turns.size(), std::size_t(last - 1));
  for (std::size_t i = 0; i < run.readings.size(); ++i) {
    const ModesRun::Reading& r = run.readings[i];
    SCOPED_TRACE("page " + std::to_string(i + 1));
    EXPECT_EQ(pageOf(r.bankFrame), int(i) + 1) << "read in order, each once";
    EXPECT_EQ(r.stop, int(i) + 2) << "on its own stop";
    // Turned by the forward arrow only once the page's reading is over.
    if (i + 1 < run.turns.size()) {
      EXPECT_GT(run.turns[i + 1].tick, r.tick);
    }
  }
  // Every page's button ends on its played frame.
  for (int stop = 2; stop <= last; ++stop) {
    std::string button = speaker(stop);
    button.resize(button.size() - std::string(".butt").size());
    EXPECT_EQ(run.stage().root().path(button).frame(), 2) << button;
  }

  // The mix holds each page's voice from the tick its reading began.
  const std::vector<std::int16_t>& mix = run.scenario->audio();
  for (const ModesRun::Reading& r : run.readings) {
    char name[64];
    std::snprintf(name, sizeof name, "/sounds/narration/page%02d.ogg", pageOf(r.bankFrame));
    SoundData voice;
    std::string error;
    ASSERT_TRUE(decodeOgg(std::string(HIDEAWAY_CONTENT_DIR) + name, 48000, voice, error)) << error;
    // The press came during tick r.tick, whose mix is the (r.tick)-th: from frame 1 of the clip.
    EXPECT_GT(correlation(mix, std::size_t(r.tick - 1) * kTick, voice), 0.9) << name;
  }
}

// "Read to me" and "read it myself" with a reader who turns each page and waits.
TEST(ReadingModes, ReadToMeReadsEachPageOnArrivalOnceAndReadItMyselfNever) {
  for (int mode : {kToMe, kMyself}) {
    SCOPED_TRACE(mode);
    ModesRun run(mode);
    ASSERT_EQ(run.line("wait 300 until forward.butt"), 0);
    const int last = readingDef().lastStop();
    for (int stop = 2; stop <= last; ++stop) {
      SCOPED_TRACE(stop);
      const std::size_t before = run.readings.size();
      ASSERT_EQ(run.line("press forward.butt"), 0);
      ASSERT_TRUE(run.until(1000, [&] { return run.settled(); }));
      const long settledAt = run.now();
      run.ticks(2);
      if (mode == kMyself) {
        run.ticks(600);
        EXPECT_EQ(run.readings.size(), before) << "the speaker waits for the reader";
        continue;
      }
      ASSERT_EQ(run.readings.size(), before + 1);
      EXPECT_EQ(pageOf(run.readings.back().bankFrame), stop - 1);
      EXPECT_LE(run.readings.back().tick, settledAt + 1) << "read once the camera settled";
      ASSERT_TRUE(run.until(600, [&] { return run.idle(); }));
      run.ticks(300);
      EXPECT_EQ(run.readings.size(), before + 1) << "never twice";
    }
  }
}

TEST(ReadingModes, ReadToMeLeavesAPageTheReaderStartedReadingAlone) {
  ModesRun run(kToMe);
  ASSERT_EQ(run.line("wait 300 until forward.butt"), 0);
  ASSERT_EQ(run.line("press forward.butt"), 0);
  run.ticks(100);  // still panning
  ASSERT_EQ(run.line("press " + speaker(2)), 0);
  ASSERT_EQ(run.readings.size(), 1u);
  ASSERT_TRUE(run.until(1000, [&] { return run.settled() && run.idle(); }));
  run.ticks(300);
  EXPECT_EQ(run.readings.size(), 1u) << "the page was read once, by the reader";
}

// Auto-play at stop 2 once page 1's reading is over: the reader acts during its wait.
TEST(ReadingModes, AReadersPressOrFingerDuringAutoPlayWinsAndTheWaitStartsAgain) {
  const int pause = readingDef().pauseTicks;
  ASSERT_GT(pause, 20);
  struct Case {
    const char* what;
    std::vector<std::string> lines;  // what the reader does 10 ticks into the wait
    int readings;                    // readings by the next automatic turn
  };
  const std::vector<Case> cases = {
      {"nothing", {}, 1},
      {"turns the page", {"press forward.butt"}, 2},
      {"hears the page again", {"press " + speaker(2)}, 2},
      {"taps a mode button", {"press modes.auto.butt"}, 1},
      {"holds the bed open",
       {"drag 3 #panel3arrow_116.dragger.dragger 0 -420 16", "tick 200", "touch end 3"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModesRun run(kAuto);
    ASSERT_TRUE(run.until(3000, [&] { return run.root().setNow == 2; }));
    ASSERT_TRUE(run.until(2000, [&] { return run.readings.size() == 1 && run.idle(); }));
    const long readEnd = run.now();
    run.ticks(10);
    ASSERT_EQ(run.root().setNow, 2) << "still waiting";
    const std::size_t turnsBefore = run.turns.size();
    for (const std::string& l : c.lines) ASSERT_EQ(run.line(l), 0) << l;
    if (c.lines.size() == 1 && c.lines[0] == "press forward.butt") {
      EXPECT_EQ(run.root().setNow, 3) << "the reader's press turns the page at once";
      EXPECT_EQ(run.turns.size(), turnsBefore + 1);
    }
    const long acted = run.now();
    const std::size_t turnsAfterReader = run.turns.size();
    ASSERT_TRUE(run.until(3000, [&] { return run.turns.size() > turnsAfterReader; }));
    const long turnedAt = run.turns.back().tick;
    EXPECT_EQ(int(run.readings.size()), c.readings);
    if (c.lines.empty()) {
      EXPECT_GE(turnedAt - readEnd, pause) << "a moment after the reading";
      EXPECT_LE(turnedAt - readEnd, pause + 2);
    } else {
      // The wait starts again from the reader's act (or from the end of the reading it began),
      // never counted from before it.
      EXPECT_GE(turnedAt - acted, pause);
      const long from = c.readings == 2 ? run.readings.back().tick : acted;
      EXPECT_GE(turnedAt - from, pause);
    }
  }
}

TEST(ReadingModes, TheButtonsAreAFingersSizeOnATablet) {
  // A 1024x768 tablet of 9.7 inches shows 132 pixels an inch: 10 mm is 52 of its pixels, and
  // the stage is drawn there one unit a pixel.
  constexpr double kTenMillimetres = 10 / 25.4 * 132;
  ModesRun run(std::nullopt);
  ASSERT_EQ(run.line("wait 300 until modes.auto.butt"), 0);
  for (const char* path : {"modes.toMe.butt", "modes.myself.butt", "modes.auto.butt", "resume.butt"}) {
    SCOPED_TRACE(path);
    const Clip* butt = run.stage().root().path(path).get();
    ASSERT_NE(butt, nullptr);
    const Rect r = run.stage().bounds(*butt);
    const Affine world = run.stage().worldMatrix(*butt);
    const Point a = world.apply({r.x, r.y}), b = world.apply({r.x + r.width, r.y + r.height});
    EXPECT_GE(std::fabs(b.x - a.x), kTenMillimetres);
    EXPECT_GE(std::fabs(b.y - a.y), kTenMillimetres);
  }
}

}  // namespace
}  // namespace hideaway::test
