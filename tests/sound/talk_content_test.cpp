// The talk clips as content/talk.json lays them out: the labels where the table fixes them,
// a mouth on every frame that opens only on the spoken frames of each line, each line's sound
// inside its line, and the bank voices' lines as long as the mouth moves for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/open_book.h"
#include "sound/bank_clips.h"
#include "sound/talk_clip.h"
#include "sound/talk_support.h"
#include "support/fixture_book.h"
#include "support/real_book.h"

namespace hideaway::test {
namespace {

struct Span {
  int from, to;
};

bool isLips(const Placement& p) {
  if (!p.symbol) return false;
  for (const std::string& lips : talkLipsClasses())
    if (p.symbol->className == lips) return true;
  return false;
}

// The frames on which the lips move, in order.
std::vector<Span> spoken(const Symbol& s) {
  std::vector<Span> out;
  for (const Placement& p : s.placements)
    if (isLips(p)) out.push_back({p.from, p.to});
  return out;
}

int ticksOf(const SoundData& d, const Book& book) {
  return int((d.frames + book.samplesPerTick() - 1) / book.samplesPerTick());
}

TEST(TalkContent, EveryTalkClipItsMirrorsAndLipsTakeTheirBehaviour) {
  ASSERT_EQ(talkClasses().size(), 15u);
  ASSERT_EQ(talkLipsClasses().size(), 8u);
  for (const TalkClass& c : talkClasses()) {
    const TalkClipDef row = talkDef(c.className);
    EXPECT_TRUE(realBook().symbol(c.className)->behaviour->make) << c.className;
    // A clip with mirror paths has its mirror class, and only such a clip.
    EXPECT_EQ(row.mirrors.empty(), c.mirrorClass.empty()) << c.className;
    if (!c.mirrorClass.empty()) {
      EXPECT_TRUE(realBook().symbol(c.mirrorClass)->behaviour->make) << c.mirrorClass;
    }
  }
  for (const std::string& lips : talkLipsClasses())
    EXPECT_TRUE(realBook().symbol(lips)->behaviour->make) << lips;
}

TEST(TalkContent, LabelsLieWhereTheTableFixesThem) {
  for (const TalkClass& c : talkClasses()) {
    SCOPED_TRACE(c.className);
    const TalkClipDef row = talkDef(c.className);
    const Symbol& s = *realBook().symbol(c.className);
    EXPECT_GE(s.frames, row.lastFrame());
    int before = row.diceFrame ? row.diceFrame : row.idleJump;  // the mother: after frame 300
    for (int k = 1; k <= row.lines; ++k) {
      const int label = s.labelFrame(lineLabel(k)), end = row.ends[std::size_t(k - 1)];
      EXPECT_GT(label, before) << lineLabel(k);
      EXPECT_LE(label, end) << lineLabel(k);
      if (!row.voice.empty()) {
        const int trigger = row.triggers[std::size_t(k - 1)];
        EXPECT_LE(label, trigger) << lineLabel(k);
        if (row.diceFrame) {
          EXPECT_EQ(label, trigger) << lineLabel(k) << " lies on its trigger";
        }
      }
      before = end;
    }
  }
  const Symbol& fish = *realBook().symbol("fishmouthcover_386");
  EXPECT_TRUE(fish.labelFrame("talk") == 98 || fish.labelFrame("talk") == 99);
  const Symbol& mother = *realBook().symbol("mommonstersmouth_410");
  EXPECT_GE(mother.labelFrame("loop1"), 1);
  EXPECT_LT(mother.labelFrame("loop1"), 300);
}

TEST(TalkContent, TheMouthShowsOnEveryFrameAndMovesOnlyWhileALineIsSpoken) {
  for (const TalkClass& c : talkClasses()) {
    const TalkClipDef row = talkDef(c.className);
    for (const std::string& cls : {c.className, c.mirrorClass}) {
      if (cls.empty()) continue;
      SCOPED_TRACE(cls);
      const Symbol& s = *realBook().symbol(cls);
      // Exactly one mouth, resting or moving, on every frame.
      std::vector<int> shown(std::size_t(s.frames) + 1, 0);
      for (const Placement& p : s.placements)
        for (int f = p.from; f <= p.to; ++f) ++shown[std::size_t(f)];
      for (int f = 1; f <= s.frames; ++f) ASSERT_EQ(shown[std::size_t(f)], 1) << "frame " << f;
      // One spoken stretch per line, inside the line.
      std::vector<Span> lines = spoken(s);
      ASSERT_EQ(int(lines.size()), row.lines);
      for (int k = 1; k <= row.lines; ++k) {
        const Span& sp = lines[std::size_t(k - 1)];
        EXPECT_GE(sp.from, s.labelFrame(lineLabel(k))) << lineLabel(k);
        EXPECT_LE(sp.to, row.ends[std::size_t(k - 1)]) << lineLabel(k);
        if (!row.voice.empty()) {
          EXPECT_EQ(sp.from, row.triggers[std::size_t(k - 1)]) << lineLabel(k);
        }
      }
      if (cls == c.mirrorClass) {
        // A mirror shows the same line as its talk clip and says nothing itself.
        EXPECT_TRUE(s.sounds.empty());
        const Symbol& talk = *realBook().symbol(c.className);
        for (int k = 1; k <= row.lines; ++k)
          EXPECT_EQ(s.labelFrame(lineLabel(k)), talk.labelFrame(lineLabel(k))) << lineLabel(k);
      }
    }
  }
}

// When a voice is made again with another length, tools/make_talk_content.py lays the mouths
// out to it.
TEST(TalkContent, EachLineSoundsForExactlyTheFramesItsMouthMoves) {
  const Book& book = realBook();
  for (const TalkClass& c : talkClasses()) {
    SCOPED_TRACE(c.className + " (tools/make_talk_content.py lays it out)");
    const TalkClipDef row = talkDef(c.className);
    const Symbol& s = *book.symbol(c.className);
    std::vector<Span> lines = spoken(s);
    ASSERT_EQ(int(lines.size()), row.lines);
    if (!row.voice.empty()) {
      // The bank voice carries the line: each of its lines lasts as long as the mouth moves.
      EXPECT_TRUE(s.sounds.empty());
      const Symbol& voice = *book.symbol("bankvoice_" + row.voice);
      for (int k = 1; k <= row.lines; ++k) {
        const int at = voice.labelFrame(lineLabel(k));
        const SoundPlacement* line = nullptr;
        for (const SoundPlacement& sp : voice.sounds)
          if (sp.from == at) line = &sp;
        ASSERT_TRUE(line) << row.voice << " has no sound at " << lineLabel(k);
        const Span& moves = lines[std::size_t(k - 1)];
        EXPECT_EQ(moves.to - moves.from, line->to - line->from) << lineLabel(k);
        EXPECT_EQ(ticksOf(line->sound->data(), book), line->to - line->from + 1) << lineLabel(k);
      }
    } else {
      // Its own frames carry the line, from the label, as long as the mouth moves.
      ASSERT_EQ(int(s.sounds.size()), row.lines);
      for (int k = 1; k <= row.lines; ++k) {
        const SoundPlacement& sp = s.sounds[std::size_t(k - 1)];
        const Span& moves = lines[std::size_t(k - 1)];
        EXPECT_EQ(sp.from, s.labelFrame(lineLabel(k))) << lineLabel(k);
        EXPECT_EQ(sp.from, moves.from) << lineLabel(k);
        EXPECT_EQ(sp.to, moves.to) << lineLabel(k);
        EXPECT_EQ(ticksOf(sp.sound->data(), book), sp.to - sp.from + 1) << sp.file;
        const double seconds = double(sp.sound->data().frames) / 48000;
        EXPECT_GE(seconds, 1.5) << sp.file;
        EXPECT_LE(seconds, 5.0) << sp.file;
      }
    }
  }
}

TEST(TalkContent, ATalkClipMissingALabelOrFramesStopsTheLoad) {
  struct Case {
    const char* drop;  // the label left out, or null
    int frames;
    const char* message;
  };
  for (const Case& c : {Case{"talk03", 1322, "missing label \"talk03\""},
                        Case{nullptr, 1000, "has 1000 frames, needs at least 1322"}}) {
    SCOPED_TRACE(c.message);
    FixtureBook fb;
    fb.symbol("root", 1);
    fb.symbol("stairmonstermouth_300", c.frames);
    fb.behaviourOf("stairmonstermouth_300", realBook());
    fb.child("root", "mouth", "stairmonstermouth_300");
    const int labels[] = {3, 335, 578, 818};
    for (int k = 1; k <= 4; ++k)
      if (!c.drop || lineLabel(k) != c.drop)
        fb.label("stairmonstermouth_300", lineLabel(k), labels[k - 1]);
    fb.finish();
    try {
      bookRegistry().check(fb.book());
      ADD_FAILURE() << "the load went through";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("stairmonstermouth_300"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace hideaway::test
