// The audio worklet's mixer plays what the book's mixer plays, from the changes it records.
#include <gtest/gtest.h>

#include <functional>

#include "web/mirror_mixer.h"

namespace hideaway {
namespace {

SoundData tone(int channels, std::int64_t frames, int step) {
  SoundData s;
  s.channels = channels;
  s.frames = frames;
  for (std::int64_t i = 0; i < frames * channels; ++i) s.samples.push_back(std::int16_t((i * step) % 20000 - 10000));
  return s;
}

// The book's mixer and its mirror, fed the recorded changes after each step.
struct Pair {
  Mixer book;
  MirrorMixer mirror;
  std::vector<VoiceChange> changes;
  std::vector<const SoundData*> sounds;
  Pair(std::vector<const SoundData*> s) : sounds(std::move(s)) { book.recordChanges(&changes); }
  void send() {
    for (const VoiceChange& c : changes) {
      int id = -1;
      for (std::size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i] == c.sound) id = int(i);
      if (id >= 0 && !mirror.hasSound(id)) {
        std::int16_t* to = mirror.addSound(id, c.sound->channels, c.sound->frames);
        std::copy(c.sound->samples.begin(), c.sound->samples.end(), to);
      }
      mirror.apply(c.kind, c.voice, id, c.offset, c.loop, c.gains, c.part);
    }
    changes.clear();
  }
};

TEST(MirrorMixer, PlaysTheSameMixAsTheBooksMixer) {
  SoundData mono = tone(1, 5000, 7), stereo = tone(2, 3000, 13), loop = tone(1, 700, 3);
  using Step = std::function<void(Mixer&, std::vector<VoiceId>&)>;
  struct Case {
    const char* what;
    std::vector<Step> steps;  // each followed by a send and a render of 512 frames
  };
  const std::vector<Case> cases = {
      {"starts, a seek, new gains and a stop",
       {[&](Mixer& m, auto& v) { v.push_back(m.start(&mono, 0, false, {1, 0.5})); },
        [&](Mixer& m, auto& v) { v.push_back(m.start(&stereo, 100, false, {0.3, 1})); },
        [&](Mixer& m, auto& v) { m.seek(v[0], 40); },
        [&](Mixer& m, auto& v) { m.setGains(v[1], {0.2, 0.2}); },
        [&](Mixer& m, auto& v) { m.stop(v[0]); },
        [&](Mixer&, auto&) {}}},
      {"a loop that wraps, stopped, its slot taken by the next start",
       {[&](Mixer& m, auto& v) { v.push_back(m.start(&loop, 650, true, {1, 1})); },
        [&](Mixer&, auto&) {},
        [&](Mixer& m, auto& v) { m.stop(v[0]); },
        [&](Mixer& m, auto& v) { v.push_back(m.start(&mono, 0, false, {0.5, 0.5})); },
        [&](Mixer&, auto&) {}}},
      {"gains set again unchanged are no change",
       {[&](Mixer& m, auto& v) { v.push_back(m.start(&mono, 0, true, {1, 1})); },
        [&](Mixer& m, auto& v) { m.setGains(v[0], {1, 1}); m.setGains(v[0], {1, 1}); },
        [&](Mixer& m, auto& v) { m.setGains(v[0], {0, 1}); },
        [&](Mixer&, auto&) {}}},
      {"a part of a sound, and a part that loops",
       {[&](Mixer& m, auto& v) { v.push_back(m.start(&mono, 30, false, {1, 1}, {1200, 1900})); },
        [&](Mixer& m, auto& v) { v.push_back(m.start(&stereo, 0, true, {1, 1}, {500, 900})); },
        [&](Mixer& m, auto& v) { m.seek(v[0], 10); },
        [&](Mixer&, auto&) {}}},
  };
  for (const Case& c : cases) {
    Pair p({&mono, &stereo, &loop});
    std::vector<VoiceId> voices;
    std::size_t recorded = 0;
    for (const Step& step : c.steps) {
      step(p.book, voices);
      recorded += p.changes.size();
      p.send();
      std::vector<float> a(1024), b(1024);
      p.book.render(a.data(), 512);
      p.mirror.render(b.data(), 512);
      ASSERT_EQ(a, b) << c.what;
      EXPECT_EQ(p.book.activeVoices(), p.mirror.activeVoices()) << c.what;
    }
    EXPECT_GT(recorded, 0u) << c.what;
  }
}

TEST(MirrorMixer, AStopThatArrivesLateLeavesTheSlotsNewVoicePlaying) {
  SoundData a = tone(1, 48000, 5), b = tone(1, 48000, 11);
  Pair p({&a, &b});
  VoiceId first = p.book.start(&a, 0, false, {1, 1});
  p.send();
  // The book stops its voice and, its ramp done, starts the next in the same slot, all before
  // the mirror hears of it.
  p.book.stop(first);
  std::vector<float> skip(2 * 256);
  p.book.render(skip.data(), 256);
  VoiceId second = p.book.start(&b, 0, false, {1, 1});
  ASSERT_EQ(second.index, first.index);
  ASSERT_NE(second.generation, first.generation);
  p.send();
  // The old voice ramps out beside the new one, which plays on its own afterwards.
  std::vector<float> out(2 * 4096);
  p.mirror.render(out.data(), 4096);
  EXPECT_EQ(p.mirror.activeVoices(), 1);
  // A change for the old generation does nothing to the new voice.
  p.mirror.apply(VoiceChange::Stop, first, 0, 0, false, {});
  EXPECT_EQ(p.mirror.activeVoices(), 1);
  p.mirror.apply(VoiceChange::Stop, second, 1, 0, false, {});
  p.mirror.render(out.data(), 4096);
  EXPECT_EQ(p.mirror.activeVoices(), 0);
}

// The page frees a sound its book freed; a voice here still ramping out keeps it until it has.
TEST(MirrorMixer, ADroppedSoundIsFreedOnceNoVoicePlaysIt) {
  SoundData a = tone(1, 48000, 5);
  Pair p({&a});
  VoiceId v = p.book.start(&a, 0, false, {1, 1});
  p.send();
  p.book.stop(v);
  p.send();
  p.mirror.dropSound(0);
  EXPECT_TRUE(p.mirror.hasSound(0)) << "its voice ramps out";
  std::vector<float> out(2 * 256);
  p.mirror.render(out.data(), 256);
  EXPECT_EQ(p.mirror.activeVoices(), 0);
  EXPECT_FALSE(p.mirror.hasSound(0));
  // Sent again, it plays as before.
  VoiceId again = p.book.start(&a, 0, false, {1, 1});
  p.send();
  EXPECT_TRUE(p.mirror.hasSound(0));
  std::vector<float> book(2 * 256), mirror(2 * 256);
  p.book.render(book.data(), 256);
  p.mirror.render(mirror.data(), 256);
  EXPECT_EQ(book, mirror);
  // Dropped with a voice playing and sent again before it ends (the page frees and plays it
  // anew): it stays, and its first samples serve.
  p.mirror.dropSound(0);
  EXPECT_EQ(p.mirror.addSound(0, 1, a.frames), nullptr);
  p.book.stop(again);
  p.send();
  for (int i = 0; i < 400; ++i) p.mirror.render(mirror.data(), 256);
  EXPECT_EQ(p.mirror.activeVoices(), 0);
  EXPECT_TRUE(p.mirror.hasSound(0));
  p.mirror.dropSound(5);  // never sent: nothing
  EXPECT_TRUE(p.mirror.hasSound(0));
}

TEST(MirrorMixer, RefusesBadSoundsAndVoices) {
  MirrorMixer m;
  EXPECT_EQ(m.addSound(-1, 1, 10), nullptr);
  EXPECT_EQ(m.addSound(0, 3, 10), nullptr);
  ASSERT_NE(m.addSound(0, 1, 10), nullptr);
  EXPECT_EQ(m.addSound(0, 1, 10), nullptr) << "a sound sent twice keeps its first samples";
  m.apply(VoiceChange::Start, {0, 1}, 0, 0, false, {1, 1});
  m.apply(VoiceChange::Start, {Mixer::kVoices + 1, 1}, 0, 0, false, {1, 1});
  m.apply(VoiceChange::Start, {1, 1}, 7, 0, false, {1, 1});  // a sound never sent: silent
  EXPECT_EQ(m.activeVoices(), 0);
}

}  // namespace
}  // namespace hideaway
