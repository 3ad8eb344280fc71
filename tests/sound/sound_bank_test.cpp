// The sound bank in the real book: hidden and at rest on frame 2, its children the same
// instances on every frame, their state kept while narration moves the bank.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>

#include "sound/sound_bank.h"
#include "sound/sound_support.h"
#include "support/real_book.h"

namespace hideaway::test {
namespace {

using Kind = BankChild::Kind;

TEST(SoundBank, HidesItselfTakesNoInputAndRestsOnFrameTwo) {
  BookRun run;
  ClipRef bank = run.at("soundbank");
  ASSERT_TRUE(bank);
  EXPECT_EQ(bank.frame(), 1);
  EXPECT_FALSE(bank.visible());
  EXPECT_FALSE(bank.input());
  EXPECT_FALSE(bank.inputChildren());
  run.ticks(1);
  EXPECT_EQ(bank.frame(), 2);
  EXPECT_FALSE(bank.playing());
  run.ticks(40);
  EXPECT_EQ(bank.frame(), 2);
  EXPECT_FALSE(bank.visible());
}

TEST(SoundBank, ChildrenAreTheSameInstancesOnEveryFrame) {
  BookRun run;
  run.ticks(1);
  ClipRef bank = run.at("soundbank");
  std::map<std::string, ClipId> ids;
  for (const BankChild& c : bankChildrenOf(realBook())) {
    if (c.kind == Kind::Narration) continue;
    ClipRef child = bank.child(c.name);
    ASSERT_TRUE(child) << c.name;
    EXPECT_EQ(child.className(), c.className) << c.name;
    ids[c.name] = child.id();
  }
  EXPECT_EQ(ids.size(), 27u);
  for (int frame : {3, 4, 5, 6, 7, 8, 9, 10, 11, 2}) {
    bank.gotoAndStop(frame);
    ASSERT_EQ(bank.frame(), frame);
    for (auto& [name, id] : ids) EXPECT_EQ(bank.child(name).id(), id) << name << " on frame " << frame;
    // One narration clip per narration frame, and none on the resting frame.
    for (int k = 1; k <= 9; ++k)
      EXPECT_EQ(bool(bank.child("blopper" + std::to_string(k))), frame == k + 2)
          << "blopper" << k << " on frame " << frame;
  }
}

TEST(SoundBank, ChildrenKeepTheirStateWhileNarrationMovesTheBank) {
  BookRun run;
  run.ticks(2);
  ClipRef bank = run.at("soundbank");
  ClipRef door = bank.child("door"), voice = bank.child("bedmonster"), bed = bank.child("forest");
  ClipRef resting = bank.child("bedclose");
  *bed.behaviour()->realField("SETsongvolume") = 0.55;
  door.play();
  voice.setSoundTransform({0.3, 0});
  voice.gotoAndPlay("talk02");
  const int line = voice.frame();
  run.ticks(3);
  ASSERT_EQ(door.frame(), 4);

  bank.gotoAndStop(5);  // the narration of page 3
  run.ticks(5);
  EXPECT_EQ(door.frame(), 9);
  EXPECT_TRUE(door.playing());
  EXPECT_EQ(voice.frame(), line + 8);
  EXPECT_TRUE(voice.playing());
  EXPECT_EQ(voice.soundTransform().volume, 0.3);
  EXPECT_EQ(bed.soundTransform().volume, 0.55);
  EXPECT_EQ(resting.frame(), 1);
  EXPECT_FALSE(resting.playing());

  bank.gotoAndStop(2);
  run.ticks(1);
  EXPECT_EQ(door.frame(), 10);
  EXPECT_EQ(voice.frame(), line + 9);
  EXPECT_EQ(bed.behaviour()->field("SETsongvolume")->value(), 0.55);
}

// The bank alone, as root: nothing else of the book sounds. The bed is turned down so that
// every block holds only the clip under test.
struct QuietBank {
  std::unique_ptr<RegistryStage> rs = startAt("soundbank_3");
  std::function<void()> pending;
  QuietBank() {
    *rs->at("forest").behaviour()->realField("SETsongvolume") = 0;
    // Runs `pending` inside the next tick, as a frame script of the book would.
    rs->stage.addTickHandler(rs->stage.root().id(), HandlerKey::of(this, &QuietBank::silentTick),
                             [this] {
                               if (auto f = std::exchange(pending, nullptr)) f();
                             });
    for (int i = 0; i < 3; ++i) tickAndMix(rs->stage, false);
  }
  ClipRef clip(const std::string& name) { return rs->at(name); }
  // The next tick's block, which must be the sound's sample frames from `offset` on (mono
  // sounds on both channels): the clip's own sound at full gain and nothing else, at the
  // mix's headroom (rounded half away from zero, as the mix rounds).
  ::testing::AssertionResult blockIs(const SoundData& s, std::int64_t offset, bool ramp) {
    rs->stage.tick();
    const int n = rs->stage.book().samplesPerTick();
    std::vector<std::int16_t> block(std::size_t(n) * 2);
    rs->stage.mixer().render(block.data(), n);
    for (int f = ramp ? Mixer::kRampFrames : 0; f < n; ++f) {
      std::int64_t at = offset + f;
      int l = 0, r = 0;
      if (at < s.frames) {
        l = int(std::lround(s.samples[std::size_t(at * s.channels)] * Mixer::kHeadroom));
        r = int(std::lround(s.samples[std::size_t(at * s.channels + s.channels - 1)] *
                            Mixer::kHeadroom));
      }
      if (block[2 * f] != l || block[2 * f + 1] != r)
        return ::testing::AssertionFailure() << "sample frame " << at << " of " << s.file
                                             << ": heard " << block[2 * f] << "/"
                                             << block[2 * f + 1] << ", the sound has " << l;
    }
    return ::testing::AssertionSuccess();
  }
  bool silentTick() { return tickAndMix(rs->stage, true).peak == 0; }
};

const Symbol& classOf(const BankChild& c) { return *contentCopy().symbol(c.className); }
BankChild bankChild(std::string_view name) {
  for (const BankChild& c : bankChildrenOf(realBook()))
    if (name == c.name) return c;
  throw std::out_of_range(std::string(name));
}

TEST(SoundBank, EffectsRestPlayTheirWholeSoundAndComeBackReady) {
  QuietBank q;
  for (const BankChild& c : bankChildrenOf(realBook())) {
    if (c.kind != Kind::Effect) continue;
    SCOPED_TRACE(c.name);
    const Symbol& cls = classOf(c);
    ASSERT_EQ(cls.sounds.size(), 1u);
    const SoundData& sound = cls.sounds[0].sound->data();
    ClipRef clip = q.clip(c.name);
    ASSERT_EQ(clip.frame(), 1);
    ASSERT_FALSE(clip.playing());
    // Its frames hold the whole sound, one tick a frame after the silent frame 1.
    const int ticks = clip.frames() - 1;
    EXPECT_GE(std::int64_t(ticks) * 2000, sound.frames);
    EXPECT_LT(std::int64_t(ticks - 1) * 2000, sound.frames) << "frames beyond the sound";

    clip.play();
    for (int k = 0; k < ticks; ++k) ASSERT_TRUE(q.blockIs(sound, k * 2000, k == 0)) << "tick " << k;
    EXPECT_EQ(clip.frame(), clip.frames());
    EXPECT_TRUE(q.silentTick());
    EXPECT_EQ(clip.frame(), 1) << "back at rest, ready for the next start";
    EXPECT_FALSE(clip.playing());
    EXPECT_TRUE(q.silentTick());
  }
}

TEST(SoundBank, GoingToFrameOneAndStoppingSilencesAnEffectAndMakesItReady) {
  QuietBank q;
  ClipRef door = q.clip("door");
  const SoundData& sound = classOf(bankChild("door")).sounds[0].sound->data();
  door.play();
  for (int k = 0; k < 6; ++k) tickAndMix(q.rs->stage);
  door.gotoAndStop(1);
  EXPECT_TRUE(q.silentTick());
  door.play();
  EXPECT_TRUE(q.blockIs(sound, 0, true)) << "starts again from its beginning";
}

TEST(SoundBank, VoiceLinesPlayFromTheirLabelAndEndAtRest) {
  QuietBank q;
  for (const BankChild& c : bankChildrenOf(realBook())) {
    if (c.kind != Kind::Voice) continue;
    const Symbol& cls = classOf(c);
    ASSERT_EQ(cls.sounds.size(), std::size_t(c.lines)) << c.name;
    ClipRef voice = q.clip(c.name);
    for (int k = 1; k <= c.lines; ++k) {
      std::string label = "talk0" + std::to_string(k);
      SCOPED_TRACE(std::string(c.name) + " " + label);
      const SoundPlacement& line = cls.sounds[std::size_t(k - 1)];
      ASSERT_EQ(line.from, voice.labelFrame(label)) << "the line's sound starts at its label";
      const int ticks = line.to - line.from + 1;
      EXPECT_GE(std::int64_t(ticks) * 2000, line.sound->data().frames);

      // Started from inside a tick, as the talk clips do: that tick's block is the line's first.
      q.pending = [&] { voice.gotoAndPlay(label); };
      for (int t = 0; t < ticks; ++t)
        ASSERT_TRUE(q.blockIs(line.sound->data(), std::int64_t(t) * 2000, t == 0)) << "tick " << t;
      EXPECT_TRUE(q.silentTick()) << "the line does not run into the next one";
      EXPECT_EQ(voice.frame(), 1);
      EXPECT_FALSE(voice.playing());
    }
  }
}

TEST(SoundBank, StoppingAVoiceSilencesItWhereItStands) {
  QuietBank q;
  ClipRef voice = q.clip("mommy");
  voice.gotoAndPlay("talk03");
  for (int k = 0; k < 10; ++k) tickAndMix(q.rs->stage);
  int at = voice.frame();
  voice.stop();
  EXPECT_TRUE(q.silentTick());
  EXPECT_EQ(voice.frame(), at);
}

}  // namespace
}  // namespace hideaway::test
