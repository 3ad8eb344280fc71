// The cat, the fish bowl and the cuckoo clock of the real book, tapped where they stand in the
// stop 7 room: a tap at rest starts the reaction on the next tick, a tap during it does
// nothing, and each reaction's frames do what the character's header says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenario.h"
#include "characters/character_run.h"
#include "characters/characters.h"
#include "support/real_book.h"
#include "sound/bank_clips.h"
#include "sound/talk_clip.h"
#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

TEST(TapCharacters, ATapAtRestStartsTheReactionAndASecondTapDuringItDoesNothing) {
  struct Case {
    const char* name;
    const char* watch;   // the clip whose frame shows the reaction
    const char* button;  // where the finger goes
    int afterTap;        // the watched frame right after the tap
    int nextTick;        // and on the tick after
  };
  for (const Case& c : {
           Case{"cat", "cam1.cam2.cat", "cam1.cam2.cat.button1", 2, 3},
           Case{"cuckoo", "cam1.cam2.cuckoo", "cam1.cam2.cuckoo.button1", 2, 3},
           // The fish lands on "talk" at once and plays on from there.
           Case{"fish", "cam1.cam2.fishbowl.fish", "cam1.cam2.fishbowl.button1", 530, 531},
       }) {
    SCOPED_TRACE(c.name);
    CharacterRun run;
    run.standAt(stopX(7));
    run.ticks(30);
    ClipRef watched = run.at(c.watch);
    if (c.afterTap == 2) {
      EXPECT_EQ(watched.frame(), 2) << "resting";
      EXPECT_FALSE(watched.playing());
    } else {
      EXPECT_LT(watched.frame(), 520) << "in the idle loop";
    }
    run.tap(c.button);
    EXPECT_EQ(watched.frame(), c.afterTap);
    run.ticks(1);
    EXPECT_EQ(watched.frame(), c.nextTick);
    EXPECT_TRUE(watched.playing());

    run.ticks(10);
    run.tap(c.button);
    EXPECT_EQ(watched.frame(), c.nextTick + 10) << "the second tap leaves it where it is";
    run.ticks(1);
    EXPECT_EQ(watched.frame(), c.nextTick + 11) << "and it plays on";
  }
}

TEST(Cat, RaisesItsHeadOnFrame7AndTheMouthDrawsOnFrame25WithItsMirrorOnTheSameLine) {
  struct Case {
    double u;
    int line;
  };
  for (const Case& c : {Case{0.2, 1}, Case{0.5, 2}, Case{1, 3}}) {
    SCOPED_TRACE("line " + std::to_string(c.line));
    CharacterRun run;
    run.standAt(stopX(7));
    run.fix(c.u);
    ClipRef cat = run.at("cam1.cam2.cat"), head = run.at("cam1.cam2.cat.cathead");
    ClipRef mouth = run.at("cam1.cam2.cat.cathead.head.mouth");
    ClipRef mirror = run.at("cam1.cam2.cat.cathead.head2.mouth");
    run.tap("cam1.cam2.cat.button1");
    ASSERT_TRUE(run.until("cam1.cam2.cat", 6, 10));
    EXPECT_EQ(head.frame(), 1);
    EXPECT_FALSE(head.playing());
    run.ticks(1);
    EXPECT_EQ(cat.frame(), 7);
    EXPECT_EQ(head.frame(), head.labelFrame("raise"));
    EXPECT_TRUE(head.playing());

    // The head's frame 8 plays the mouth from its frame 1; it draws on its frame 25.
    ASSERT_TRUE(run.until("cam1.cam2.cat.cathead", 7, 10));
    EXPECT_EQ(mouth.frame(), 1);
    EXPECT_FALSE(mouth.playing()) << "the mouth rests until the head's frame 8";
    run.ticks(1);
    // Played on the head's frame 8, the mouth (below the head) advances in the same tick.
    EXPECT_EQ(head.frame(), 8);
    EXPECT_EQ(mouth.frame(), 2);
    EXPECT_TRUE(mouth.playing());
    ASSERT_TRUE(run.until("cam1.cam2.cat.cathead.head.mouth", 24, 30));
    EXPECT_EQ(mouth.as<TalkClip>()->dice(), 0) << "nothing drawn before frame 25";
    run.ticks(1);
    const int label = mouth.labelFrame(lineLabel(c.line));
    EXPECT_EQ(mouth.as<TalkClip>()->dice(), c.line);
    EXPECT_EQ(mouth.frame(), label);
    EXPECT_EQ(mirror.frame(), label) << "the mirror says the same line";
    EXPECT_TRUE(mirror.playing());

    // Frame 216 brings the cat back to rest on frame 2.
    ASSERT_TRUE(run.until("cam1.cam2.cat", 215, 300));
    run.ticks(1);
    EXPECT_EQ(cat.frame(), 2);
    EXPECT_FALSE(cat.playing());
  }
}

TEST(Fish, TalksFromFrame555AndSwimsAgainAfter768) {
  CharacterRun run;
  run.standAt(stopX(7));
  run.fix(0.3);  // line 2
  ClipRef fish = run.at("cam1.cam2.fishbowl.fish"), mouth = run.at("cam1.cam2.fishbowl.fish.fishmouth");
  run.tap("cam1.cam2.fishbowl.button1");
  ASSERT_TRUE(run.until("cam1.cam2.fishbowl.fish", 554, 40));
  EXPECT_LE(mouth.frame(), 97) << "the mouth idles until frame 555";
  run.ticks(1);
  EXPECT_EQ(fish.frame(), 555);
  EXPECT_EQ(mouth.frame(), mouth.labelFrame("talk02")) << "sent to talk, it draws at once";
  EXPECT_TRUE(mouth.playing());
  ASSERT_TRUE(run.until("cam1.cam2.fishbowl.fish", 767, 300));
  run.ticks(1);
  EXPECT_EQ(fish.frame(), 2);
  EXPECT_TRUE(fish.playing());
  // The idle loop: from 518 the fish goes on at 2, never showing 519.
  ASSERT_TRUE(run.until("cam1.cam2.fishbowl.fish", 518, 600));
  run.ticks(1);
  EXPECT_EQ(fish.frame(), 2);
}

// The bowl over a plain fish that stands on whatever frame a case gives it (the real fish never
// stands on 519: entering it goes on at 2).
TEST(FishBowl, ATapSendsTheFishToTalkOnlyBelowFrame520) {
  struct Case {
    int frame;
    bool talks;
  };
  for (const Case& c : {Case{2, true}, Case{518, true}, Case{519, true}, Case{520, false},
                        Case{600, false}, Case{768, false}}) {
    SCOPED_TRACE("fish on " + std::to_string(c.frame));
    FixtureBook fb;
    fb.symbol("root");
    fb.symbol("fish", 768);
    fb.label("fish", "talk", 530);
    fb.symbol("button").button = true;
    fb.box("button", -50, -50, 100, 100);
    fb.symbol("fishbowlnest_377");
    fb.child("fishbowlnest_377", "fish", "fish");
    fb.child("fishbowlnest_377", "button1", "button");
    fb.child("root", "fishbowl", "fishbowlnest_377").keys[0].transform = {200, 200};
    fb.behaviourOf("fishbowlnest_377", realBook());
    fb.finish();
    Registry r;
    registerCharacters(r);
    r.check(fb.book());
    FixtureStage fs(fb, {{"fishbowlnest_377", fb.book().symbol("fishbowlnest_377")->behaviour->make}});
    fs.stage.start();
    ClipRef fish = fs.at("fishbowl.fish");
    fish.gotoAndStop(c.frame);
    pressClip(fs.stage, fs.at("fishbowl.button1"));
    EXPECT_EQ(fish.frame(), c.talks ? 530 : c.frame);
    EXPECT_EQ(fish.playing(), c.talks);
  }
}

TEST(Cuckoo, CallsOnFrame3AndRestsAgainOn272) {
  CharacterRun run;
  run.standAt(stopX(7));
  ClipRef cuckoo = run.at("cam1.cam2.cuckoo"), voice = run.at("soundbank.cuckoo");
  const int talk01 = voice.labelFrame("talk01");
  EXPECT_NE(voice.frame(), talk01);
  run.tap("cam1.cam2.cuckoo.button1");
  EXPECT_NE(voice.frame(), talk01) << "not before the clock plays";
  run.ticks(1);
  EXPECT_EQ(cuckoo.frame(), 3);
  EXPECT_EQ(voice.frame(), talk01);
  EXPECT_TRUE(voice.playing());
  ASSERT_TRUE(run.until("cam1.cam2.cuckoo", 271, 300));
  EXPECT_TRUE(cuckoo.playing());
  run.ticks(1);
  EXPECT_EQ(cuckoo.frame(), 2);
  EXPECT_FALSE(cuckoo.playing());
}

TEST(CuckooBeak, StartsTheSecondVoiceOnFrame38OfEveryPass) {
  CharacterRun run;
  run.standAt(stopX(7));
  ClipRef voice = run.at("soundbank.cuckoo02");
  const int talk01 = voice.labelFrame("talk01");
  run.tap("cam1.cam2.cuckoo.button1");
  int passes = 0;
  for (int t = 0; t < 272; ++t) {
    run.ticks(1);
    ClipRef beak = run.at("cam1.cam2.cuckoo.bird");
    if (!beak) continue;
    if (beak.frame() == 37) {
      EXPECT_NE(voice.frame(), talk01) << "tick " << t << ": the call waits for frame 38";
    } else if (beak.frame() == 38) {
      ++passes;
      EXPECT_EQ(voice.frame(), talk01) << "pass " << passes;
      EXPECT_TRUE(voice.playing());
    }
  }
  // The bird is out on frames 8..250 of the clock: its 60-frame beak passes 38 four times.
  EXPECT_EQ(passes, 4);
  EXPECT_FALSE(run.at("cam1.cam2.cuckoo.bird")) << "the bird is back inside at rest";
}

}  // namespace
}  // namespace hideaway::test
