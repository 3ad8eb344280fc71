// The page's keeper of decoded sounds: sounds decode ahead in the order a read reaches them
// while the samples held are within the budget; past it those played longest ago are freed,
// never one that plays, one played lately, or one not played yet.
#include <gtest/gtest.h>

#include "runtime/book.h"
#include "web/sound_keeper.h"

#include "support/ogg_bytes.h"
#include "support/temp_content.h"

namespace hideaway::test {
namespace {

// Four sounds, each door.ogg, reached in the order a, b, c, d.
struct FourSounds {
  TempContent c;
  std::unique_ptr<Book> book;
  std::vector<const Sound*> order;
  std::vector<const SoundData*> samples;  // where each sound's samples are, decoded or not
  std::size_t each = 0;  // bytes of one sound's samples
  FourSounds() {
    c.write("book.json", R"({"root": "r", "symbols": {"r": {"frames": 4, "sounds": [
      {"file": "sounds/a.ogg", "span": [1, 4]}, {"file": "sounds/b.ogg", "span": [2, 4]},
      {"file": "sounds/c.ogg", "span": [3, 4]}, {"file": "sounds/d.ogg", "span": [4, 4]}]}}})");
    for (const char* f : {"a", "b", "c", "d"}) c.write(std::string("sounds/") + f + ".ogg", contentBytes("sounds/door.ogg"));
    book = loadBook(c.dir());
    order = soundsByReach(*book);
    each = order.at(0)->data().samples.size() * sizeof(std::int16_t);
    for (const Sound* s : order) {
      samples.push_back(&s->data());
      s->release();
    }
  }
  std::vector<bool> decoded() const {
    std::vector<bool> d;
    for (const Sound* s : order) d.push_back(s->decoded());
    return d;
  }
};

TEST(SoundKeeper, DecodesAheadInTheOrderOfReachUntilTheBudgetIsHeld) {
  struct Case { double budget; int decodes; std::vector<bool> decoded; };
  for (const Case& k : std::vector<Case>{{0.5, 1, {true, false, false, false}},
                                         {2, 2, {true, true, false, false}},
                                         {2.5, 3, {true, true, true, false}},
                                         {10, 4, {true, true, true, true}}}) {
    FourSounds f;
    ASSERT_EQ(f.order.size(), 4u);
    SoundKeeper keeper(f.order, std::size_t(k.budget * double(f.each)));
    int decodes = 0;
    while (keeper.decodeAhead()) ++decodes;
    EXPECT_EQ(decodes, k.decodes) << k.budget;
    EXPECT_EQ(f.decoded(), k.decoded) << k.budget;
    EXPECT_EQ(keeper.bytesHeld(), std::size_t(k.decodes) * f.each) << k.budget;
  }
}

TEST(SoundKeeper, FreesThoseBeyondTheBudgetPlayedLongestAgoAndNotPlayingNow) {
  FourSounds f;
  SoundKeeper keeper(f.order, 2 * f.each);
  while (keeper.decodeAhead()) {
  }
  ASSERT_EQ(f.decoded(), (std::vector<bool>{true, true, false, false}));
  Mixer mixer;
  // b played at tick 10, a at 20; then c and d play (decoded on their play) at 100 and 101.
  keeper.played(f.samples[1], 10);
  keeper.played(f.samples[0], 20);
  f.order[2]->data();  // c and d decoded by their plays
  f.order[3]->data();
  VoiceId playingC = mixer.start(f.samples[2], 0, false, {1, 1});
  keeper.played(f.samples[2], 100);
  keeper.played(f.samples[3], 101);
  EXPECT_EQ(keeper.bytesHeld(), 4 * f.each);

  // Nothing played more than 200 ticks before tick 150.
  EXPECT_TRUE(keeper.releaseFar(mixer, 150, 200).empty());
  // b first, then a: within the budget again.
  std::vector<const SoundData*> freed = keeper.releaseFar(mixer, 400, 100);
  EXPECT_EQ(freed, (std::vector<const SoundData*>{f.samples[1], f.samples[0]}));
  EXPECT_EQ(f.decoded(), (std::vector<bool>{false, false, true, true}));
  // Past the budget again (b plays anew, decoded again): c is older than d but still plays.
  f.order[1]->data();
  keeper.played(f.samples[1], 500);
  EXPECT_EQ(keeper.bytesHeld(), 3 * f.each);
  EXPECT_EQ(keeper.releaseFar(mixer, 1000, 100), (std::vector<const SoundData*>{f.samples[3]}));
  EXPECT_TRUE(mixer.active(playingC));
  EXPECT_EQ(f.decoded(), (std::vector<bool>{false, true, true, false}));
  // Every sound was decoded once: none is decoded ahead again.
  EXPECT_FALSE(keeper.decodeAhead());
}

// A sound whose bytes are not in yet is passed over, and decoded ahead once they are.
TEST(SoundKeeper, PassesOverASoundAwaitingItsBytes) {
  FourSounds f;
  Sound& b = *f.book->sounds.at(f.order[1]->file());  // as the page's loader has it
  b.awaitBytes();
  SoundKeeper keeper(f.order, 10 * f.each);
  EXPECT_TRUE(keeper.decodeAhead());
  EXPECT_TRUE(keeper.decodeAhead());
  EXPECT_EQ(f.decoded(), (std::vector<bool>{true, false, true, false}));
  EXPECT_TRUE(keeper.decodeAhead());
  EXPECT_FALSE(keeper.decodeAhead()) << "only b is left, and it awaits its bytes";
  b.arrive(1, nullptr);
  EXPECT_TRUE(keeper.decodeAhead());
  EXPECT_EQ(f.decoded(), (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(keeper.decodeAhead());
}

TEST(SoundKeeper, NeverFreesASoundDecodedAheadButNotPlayedYet) {
  FourSounds f;
  SoundKeeper keeper(f.order, f.each / 2);
  ASSERT_TRUE(keeper.decodeAhead());
  EXPECT_FALSE(keeper.decodeAhead()) << "past the budget";
  Mixer mixer;
  EXPECT_TRUE(keeper.releaseFar(mixer, 100000, 0).empty());
  EXPECT_TRUE(f.order[0]->decoded());
}

}  // namespace
}  // namespace hideaway::test
