// Sounds are checked when the book opens and decoded when first played: a broken file is still
// refused at load with the message a whole decode gives, a sound not decoded yet plays in full
// from its first sample on the tick that starts it, and a decode that fails late stays silent.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/mixer.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <sstream>

#include "book/open_book.h"
#include "support/ogg_bytes.h"
#include "support/temp_content.h"

namespace hideaway::test {
namespace {

std::string door() { return contentBytes("sounds/door.ogg"); }

// door.ogg (mono) with its identification header claiming another sample rate.
std::string doorAtRate(std::uint32_t rate) {
  std::string ogg = contentBytes("sounds/door.ogg");
  auto [at, length] = oggPages(ogg)[0];
  std::size_t packet = at + 27 + static_cast<unsigned char>(ogg[at + 26]);
  for (int i = 0; i < 4; ++i) ogg[packet + 12 + i] = char(rate >> (8 * i));
  mendOggPage(ogg, at, length);
  return ogg;
}

// door.ogg with its last page claiming `frames` sample frames (checksum mended).
std::string doorClaiming(std::uint64_t frames) { return oggClaiming(door(), frames); }

// door.ogg up to its first page with audio (`audioPages` of them kept).
std::string doorWithAudioPages(std::size_t audioPages) {
  std::string ogg = contentBytes("sounds/door.ogg");
  auto all = oggPages(ogg);
  std::size_t keep = 2 + audioPages;  // the headers fill the first two pages
  return keep >= all.size() ? ogg : ogg.substr(0, all[keep].first);
}

// door.ogg with the packets of its first audio page overwritten by noise (checksum mended).
std::string doorWithNoiseAfterHeaders() {
  std::string ogg = contentBytes("sounds/door.ogg");
  auto [at, length] = oggPages(ogg)[2];
  std::size_t body = at + 27 + static_cast<unsigned char>(ogg[at + 26]);
  std::uint32_t x = 12345;
  for (std::size_t i = body; i < at + length; ++i)
    ogg[i] = char((x = x * 1103515245u + 12345u) >> 24);
  mendOggPage(ogg, at, length);
  return ogg;
}

constexpr const char* kRootPlaysSound =
    R"({"root": "r", "symbols": {"r": {"sounds": [{"file": "sounds/s.ogg"}]}}})";

// Sound files good and bad, each as what it is.
struct SoundCase {
  const char* what;
  std::function<std::string()> bytes;
  bool loads;
  bool deferred = true;  // when it loads: decoded on its first play, not at load
};
const std::vector<SoundCase>& soundCases() {
  static const std::vector<SoundCase> cases = {
      {"a mono sound", [] { return contentBytes("sounds/door.ogg"); }, true},
      {"a stereo sound", [] { return contentBytes("sounds/forest.ogg"); }, true},
      {"not an Ogg at all", [] { return std::string("{\"this\": \"is JSON\"}"); }, false},
      {"an empty file", [] { return std::string(); }, false},
      {"an Ogg at 44100 Hz", [] { return doorAtRate(44100); }, false},
      {"an Ogg of headers only", [] { return doorWithAudioPages(0); }, false},
      {"an Ogg cut after two audio pages", [] { return doorWithAudioPages(2); }, true},
      {"an Ogg cut inside a page", [] { return door().substr(0, 9000); }, true},
      {"an Ogg with noise for its first audio page", doorWithNoiseAfterHeaders, true},
      {"the headers of an Ogg cut short", [] { return door().substr(0, 2000); }, false},
      {"an Ogg claiming eleven minutes", [] { return doorClaiming(48000ull * 660); }, true, false},
      {"an Ogg claiming no length", [] { return doorClaiming(0); }, true, false},
      {"an Ogg claiming a minute", [] { return doorClaiming(48000ull * 60); }, true},
  };
  return cases;
}

// Whatever is wrong with a sound file, the book opens exactly when a whole decode of the file
// succeeds, with the same samples, and otherwise fails with the one line naming the file and
// what that decode said. Only a sound whose claimed length says nothing is decoded at load.
TEST(SoundDecode, TheLoadJudgesEachFileAsAWholeDecodeWould) {
  for (const SoundCase& k : soundCases()) {
    TempContent c;
    c.write("book.json", kRootPlaysSound);
    c.write("sounds/s.ogg", k.bytes());
    SoundData whole;
    std::string why;
    bool decodes = decodeOgg((c.dir() / "sounds/s.ogg").string(), 48000, whole, why);
    EXPECT_EQ(decodes, k.loads) << k.what << ": " << why;  // the case is what it says

    std::ostringstream err;
    std::unique_ptr<Book> book = openBookOrReport(c.dir(), err);
    if (!decodes) {
      EXPECT_EQ(book, nullptr) << k.what;
      EXPECT_EQ(err.str(), "hideaway: content/book.json: symbol 'r' at root: sound 'sounds/s.ogg': " +
                               why + "\n")
          << k.what;
      continue;
    }
    ASSERT_NE(book, nullptr) << k.what << ": " << err.str();
    const Sound& s = *book->sounds.at("content/sounds/s.ogg");
    EXPECT_EQ(s.decoded(), !k.deferred) << k.what;
    const SoundData& d = s.data();
    EXPECT_EQ(d.file, "content/sounds/s.ogg") << k.what;
    EXPECT_EQ(d.channels, whole.channels) << k.what;
    EXPECT_EQ(d.frames, whole.frames) << k.what;
    EXPECT_TRUE(d.samples == whole.samples) << k.what;
  }
}

// A root of 70 frames that plays door.ogg (104000 frames, 52 ticks) from its frame 3.
struct DoorBook {
  TempContent c;
  std::unique_ptr<Book> book;
  DoorBook() {
    c.write("book.json",
            R"({"root": "r", "symbols": {"r": {"frames": 70,
                "sounds": [{"file": "sounds/s.ogg", "span": [3, 70]}]}}})");
    c.write("sounds/s.ogg", contentBytes("sounds/door.ogg"));
    book = openBook(c.dir());
  }
  const Sound& sound() const { return *book->sounds.at("content/sounds/s.ogg"); }
};

TEST(SoundDecode, ASoundNotDecodedYetPlaysInFullFromItsFirstSampleOnTheTickItStarts) {
  DoorBook b;
  ASSERT_FALSE(b.sound().decoded()) << "opening the book decoded the sound";
  SoundData eager;
  std::string why;
  ASSERT_TRUE(decodeOgg((b.c.dir() / "sounds/s.ogg").string(), 48000, eager, why)) << why;

  Stage stage(*b.book, bookRegistry().factory());
  stage.start();
  stage.tick();  // frame 2: silent
  EXPECT_FALSE(b.sound().decoded()) << "decoded before it was played";
  // The reference: the same samples, decoded beforehand, through a mixer of their own.
  Mixer reference;
  const int perTick = b.book->samplesPerTick();
  std::vector<std::int16_t> heard(std::size_t(perTick) * 2), expected(heard.size());
  std::int64_t nonZero = 0;
  for (int tick = 2; tick < 70; ++tick) {
    stage.tick();  // enters frame `tick + 1`; the sound starts on frame 3
    if (tick == 2) {
      EXPECT_TRUE(b.sound().decoded()) << "the tick that starts it";
      reference.start(&eager, 0, false, {1, 1});
    }
    std::fill(heard.begin(), heard.end(), 0);
    std::fill(expected.begin(), expected.end(), 0);
    stage.mixer().render(heard.data(), perTick);
    reference.render(expected.data(), perTick);
    ASSERT_TRUE(heard == expected) << "tick " << tick;
    nonZero += std::count_if(heard.begin(), heard.end(), [](std::int16_t v) { return v != 0; });
  }
  // The reference itself is the sound: past the 2 ms ramp each frame is the sample, at gain 1
  // and the mix's headroom (rounded half away from zero).
  EXPECT_GT(nonZero, eager.frames);  // both channels of most of its frames
  std::vector<std::int16_t> first(200 * 2);
  Mixer again;
  again.start(&eager, 0, false, {1, 1});
  again.render(first.data(), 200);
  for (int f = Mixer::kRampFrames; f < 200; ++f)
    ASSERT_EQ(first[2 * f], std::lround(eager.samples[f] * Mixer::kHeadroom)) << "frame " << f;
}

// What the checks at load cannot see: the file changed after the book opened.
TEST(SoundDecode, ADecodeThatFailsLateIsSilentAndSaidOnce) {
  struct Case {
    const char* what;
    std::function<void(const TempContent&)> change;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"removed", [](const TempContent& c) { std::filesystem::remove(c.dir() / "sounds/s.ogg"); },
       "missing"},
      {"overwritten with text", [](const TempContent& c) { c.write("sounds/s.ogg", "no Ogg"); },
       "not a readable Ogg Vorbis file"},
  };
  for (const Case& k : cases) {
    DoorBook b;
    k.change(b.c);
    Stage stage(*b.book, bookRegistry().factory());
    std::ostringstream said;
    std::streambuf* was = std::cerr.rdbuf(said.rdbuf());
    stage.start();
    for (int i = 0; i < 10; ++i) stage.tick();  // starts the sound on the second
    const SoundData& d = b.sound().data();
    std::cerr.rdbuf(was);
    EXPECT_TRUE(b.sound().decoded()) << k.what;
    EXPECT_EQ(d.frames, 0) << k.what;
    EXPECT_TRUE(d.samples.empty()) << k.what;
    std::vector<std::int16_t> mix(4000, 1);
    stage.mixer().render(mix.data(), 2000);
    EXPECT_TRUE(std::all_of(mix.begin(), mix.end(), [](std::int16_t v) { return v == 0; }))
        << k.what << ": not silent";
    EXPECT_EQ(stage.mixer().activeVoices(), 0) << k.what << ": a silent sound takes no voice";
    const std::string line = said.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << k.what << ": " << line;
    EXPECT_NE(line.find("content/sounds/s.ogg"), std::string::npos) << k.what << ": " << line;
    EXPECT_NE(line.find(k.said), std::string::npos) << k.what << ": " << line;
  }
}

// Decoded once, the samples never move.
TEST(SoundDecode, TheSamplesAreDecodedOnceAndStayPut) {
  DoorBook b;
  const SoundData* first = &b.sound().data();
  const std::int16_t* samples = first->samples.data();
  EXPECT_EQ(first->frames, 104000);
  EXPECT_EQ(first->samples.capacity(), first->samples.size()) << "no room kept past the sound";
  EXPECT_EQ(&b.sound().data(), first);
  EXPECT_EQ(b.sound().data().samples.data(), samples);
}

// Sounds whose bytes come after the book opens (the web page streams them in): each file is
// judged on arrival with the very message and samples the load would give; one missing when
// its bytes were due is named as at load.
TEST(SoundDecode, ALateSoundIsJudgedOnArrivalAsTheLoadWouldJudgeIt) {
  LoadOptions later;
  later.soundsLater = true;
  for (const SoundCase& k : soundCases()) {
    TempContent c;
    c.write("book.json", kRootPlaysSound);
    c.write("sounds/s.ogg", "");  // a stand-in until the bytes come
    std::ostringstream err;
    std::unique_ptr<Book> book = openBookOrReport(c.dir(), err, later);
    ASSERT_NE(book, nullptr) << k.what << ": " << err.str();
    const Sound& s = *book->sounds.at("content/sounds/s.ogg");
    EXPECT_TRUE(s.awaiting()) << k.what;
    EXPECT_EQ(s.data().frames, 0) << k.what;
    EXPECT_FALSE(s.decoded()) << k.what << ": decoded the stand-in";

    c.write("sounds/s.ogg", k.bytes());
    std::ostringstream atLoad;
    std::unique_ptr<Book> whole = openBookOrReport(c.dir(), atLoad);
    std::string error;
    bool ok = checkLateSound(*book, "content/sounds/s.ogg", error);
    EXPECT_EQ(ok, k.loads) << k.what << ": " << error;
    if (!ok) {
      EXPECT_EQ("hideaway: " + error + "\n", atLoad.str()) << k.what;
      continue;
    }
    EXPECT_FALSE(s.awaiting()) << k.what;
    EXPECT_EQ(s.decoded(), !k.deferred) << k.what;
    const SoundData& want = whole->sounds.at("content/sounds/s.ogg")->data();
    EXPECT_EQ(s.data().channels, want.channels) << k.what;
    EXPECT_EQ(s.data().frames, want.frames) << k.what;
    EXPECT_TRUE(s.data().samples == want.samples) << k.what;
    EXPECT_TRUE(checkLateSound(*book, "content/sounds/s.ogg", error)) << "checked twice";
  }

  TempContent c;
  c.write("book.json", kRootPlaysSound);
  c.write("sounds/s.ogg", "");
  std::ostringstream err;
  std::unique_ptr<Book> book = openBookOrReport(c.dir(), err, later);
  ASSERT_NE(book, nullptr) << err.str();
  std::filesystem::remove(c.dir() / "sounds/s.ogg");
  std::string error;
  EXPECT_FALSE(checkLateSound(*book, "content/sounds/s.ogg", error));
  std::ostringstream atLoad;
  EXPECT_EQ(openBookOrReport(c.dir(), atLoad), nullptr);
  EXPECT_EQ("hideaway: " + error + "\n", atLoad.str());
}

// While its bytes are on their way a sound is silent and takes no voice; the tick after they
// arrive it sounds from where its clip has got to, as it would have had it been there all along.
TEST(SoundDecode, ALateSoundIsSilentUntilItArrivesThenPlaysFromWhereItsClipIs) {
  DoorBook b;
  LoadOptions later;
  later.soundsLater = true;
  std::unique_ptr<Book> book = openBook(b.c.dir(), later);
  const Sound& s = *book->sounds.at("content/sounds/s.ogg");
  Stage stage(*book, bookRegistry().factory());
  Stage reference(*b.book, bookRegistry().factory());
  stage.start();
  reference.start();
  const int perTick = book->samplesPerTick();
  std::vector<std::int16_t> heard(std::size_t(perTick) * 2), expected(heard.size());
  for (int tick = 1; tick <= 40; ++tick) {
    if (tick == 20) {
      std::string error;
      ASSERT_TRUE(checkLateSound(*book, "content/sounds/s.ogg", error)) << error;
    }
    stage.tick();
    reference.tick();
    std::fill(heard.begin(), heard.end(), 0);
    std::fill(expected.begin(), expected.end(), 0);
    stage.mixer().render(heard.data(), perTick);
    reference.mixer().render(expected.data(), perTick);
    if (tick < 20) {
      EXPECT_EQ(stage.mixer().activeVoices(), 0) << "tick " << tick;
      EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](std::int16_t v) { return v == 0; }))
          << "tick " << tick;
      EXPECT_FALSE(s.decoded()) << "tick " << tick;
    } else if (tick > 20) {
      // The late start ramps in where the reference has long been playing; past the ramp the
      // two are the same samples.
      EXPECT_EQ(stage.mixer().activeVoices(), 1) << "tick " << tick;
      ASSERT_TRUE(heard == expected) << "tick " << tick;
    }
  }
}

}  // namespace
}  // namespace hideaway::test
