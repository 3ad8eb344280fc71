// The mother intro clip: in the real book, where the camera's x decides whether she waits or
// walks in; in a small book, her tap against every frame of her mouth and while she is hidden.
#include <gtest/gtest.h>

#include <string>

#include "app/scenario.h"
#include "characters/character_run.h"
#include "characters/mother_intro.h"
#include "runtime/kind_params.h"
#include "support/fixture_book.h"
#include "support/real_book.h"

namespace hideaway::test {
namespace {

TEST(MotherIntro, WaitsHiddenUntilTheCameraIsStrictlyNearHerStop) {
  struct Case {
    const char* holder;
    double x;
    bool walksIn;
  };
  for (const Case& c : {
           Case{"cam1.cam2.mommy", -700, false},
           Case{"cam1.cam2.mommy", -900, false},
           Case{"cam1.cam2.mommy", -800, true},
           Case{"cam1.cam2.mommy", -899.5, true},
           Case{"cam1.cam2.mommy", -9659, false},
           Case{"cam1.cam2.ball", -9500, false},
           Case{"cam1.cam2.ball", -9500.25, true},
           Case{"cam1.cam2.ball", -9659, true},
           Case{"cam1.cam2.ball", -800, false},
       }) {
    SCOPED_TRACE(std::string(c.holder) + " at x " + std::to_string(c.x));
    CharacterRun run;
    run.standAt(c.x);
    ClipRef mother = run.at(std::string(c.holder) + ".mommy");
    EXPECT_EQ(mother.frame(), 1);
    EXPECT_FALSE(mother.visible());
    EXPECT_FALSE(mother.playing());
    mother.play();  // as the page stop does on arrival
    int highest = 0;
    bool shownEarly = false;
    for (int t = 0; t < 300; ++t) {
      run.ticks(1);
      highest = std::max(highest, mother.frame());
      if (mother.frame() < 30 && mother.visible()) shownEarly = true;
    }
    EXPECT_FALSE(shownEarly) << "hidden until frame 30";
    if (c.walksIn) {
      EXPECT_EQ(mother.frame(), 130);
      EXPECT_FALSE(mother.playing());
      EXPECT_TRUE(mother.visible());
    } else {
      EXPECT_EQ(highest, 24) << "entering 25 sends her back to \"hold\" at once";
      EXPECT_TRUE(mother.playing());
      EXPECT_FALSE(mother.visible());
    }
  }
}

// The mother's definition as the book's content gives it.
std::shared_ptr<const MotherIntroDef> bookMother() {
  const Symbol* s = realBook().symbol("mommyintronest_392");
  KindParams p(*s->behaviour->params, s->file);
  return std::make_shared<const MotherIntroDef>(readMotherIntro(p));
}

// A small book: root > cam1 > cam2 > holder (mummy) > mommy (the intro clip) > mommy > head >
// mouth, a plain clip whose frame each case sets, with the four line labels.
struct MotherStage {
  explicit MotherStage(int mummy) : mummy_(mummy) {
    fb.symbol("root");
    fb.symbol("camera");
    fb.symbol("strip");
    fb.symbol("holder");
    fb.symbol("mommyintronest_392", 130);
    fb.symbol("walker");
    fb.symbol("head");
    fb.symbol("mouth", 1321);
    fb.symbol("button", 1).button = true;
    fb.box("button", -50, -100, 100, 100);
    fb.label("mommyintronest_392", "hold", 20);
    for (auto [label, frame] : {std::pair{"talk01", 301}, {"talk02", 564}, {"talk03", 750},
                                {"talk04", 1053}})
      fb.label("mouth", label, frame);
    fb.child("root", "cam1", "camera");
    fb.child("camera", "cam2", "strip");
    fb.child("strip", "mommy", "holder");
    fb.child("holder", "mommy", "mommyintronest_392").keys[0].transform.x = 400;
    fb.child("mommyintronest_392", "mommy", "walker");
    fb.child("mommyintronest_392", "button1", "button").keys[0].transform.y = 300;
    fb.child("walker", "head", "head");
    fb.child("head", "mouth", "mouth");
    fb.finish();
    stage = std::make_unique<FixtureStage>(
        fb, std::map<std::string, Maker>{
                {"holder",
                 [this](ClipRef self) {
                   auto b = std::make_unique<ScriptedBehaviour>(self);
                   b->expose("mummy", mummy_);
                   return b;
                 }},
                {"mommyintronest_392",
                 [def = bookMother()](ClipRef self) {
                   return std::make_unique<MotherIntro>(self, def);
                 }},
            });
    stage->stage.start();
    mother = stage->at("cam1.cam2.mommy.mommy");
    mouth = stage->at("cam1.cam2.mommy.mommy.mommy.head.mouth");
  }
  void tap() { pressClip(stage->stage, stage->at("cam1.cam2.mommy.mommy.button1")); }

  int mummy_;
  FixtureBook fb;
  std::unique_ptr<FixtureStage> stage;
  ClipRef mother, mouth;
};

TEST(MotherIntro, ATapSpeaksALineOnlyWhileTheMouthIdles) {
  struct Case {
    int mummy;
    double u;
    int mouthFrame;
    const char* line;  // null: the tap does nothing
  };
  for (const Case& c : {
           Case{1, 0.5, 300, "talk01"},
           Case{1, 0.51, 300, "talk02"},
           Case{1, 1, 1, "talk02"},
           Case{1, 0.3, 301, nullptr},
           Case{1, 0.3, 900, nullptr},
           Case{2, 0.01, 300, "talk03"},
           Case{2, 0.5, 150, "talk03"},
           Case{2, 0.5001, 300, "talk04"},
           Case{2, 1, 2, "talk04"},
           Case{2, 1, 301, nullptr},
           // a holder without a number of her own (none, or one past the lines) takes the
           // last mother's lines
           Case{0, 0.5, 300, "talk03"},
           Case{3, 0.6, 300, "talk04"},
       }) {
    SCOPED_TRACE("mummy " + std::to_string(c.mummy) + " u " + std::to_string(c.u) + " mouth " +
                 std::to_string(c.mouthFrame));
    MotherStage m(c.mummy);
    m.mother.gotoAndStop(130);
    ASSERT_TRUE(m.mother.visible());
    m.mouth.gotoAndStop(c.mouthFrame);
    m.stage->stage.random().fix(c.u);
    m.tap();
    if (c.line) {
      EXPECT_EQ(m.mouth.frame(), m.mouth.labelFrame(c.line));
      EXPECT_TRUE(m.mouth.playing());
    } else {
      EXPECT_EQ(m.mouth.frame(), c.mouthFrame);
      EXPECT_FALSE(m.mouth.playing());
    }
  }
}

// The small book's strip stands at x 0, inside no mother's window of the book: the first two
// mothers hold, one whose holder gives no number with a window walks in.
TEST(MotherIntro, OnlyAMotherWithAWindowOfHerOwnWaitsForTheCamera) {
  for (auto [mummy, walksIn] : {std::pair{1, false}, {2, false}, {0, true}, {3, true}}) {
    SCOPED_TRACE("mummy " + std::to_string(mummy));
    MotherStage m(mummy);
    m.mother.play();
    for (int t = 0; t < 200; ++t) m.stage->stage.tick();
    EXPECT_EQ(m.mother.frame() == 130, walksIn);
    EXPECT_EQ(m.mother.visible(), walksIn);
  }
}

TEST(MotherIntro, AHiddenMotherTakesNoTaps) {
  struct Case {
    int frame;
    bool speaks;
  };
  for (const Case& c : {Case{1, false}, Case{25, false}, Case{29, false}, Case{30, true},
                        Case{130, true}}) {
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    MotherStage m(1);
    m.mother.gotoAndStop(c.frame);
    m.mouth.gotoAndStop(100);
    m.tap();
    EXPECT_EQ(m.mouth.frame() != 100, c.speaks);
  }
  // Sent back to frame 1 (as the page stops reset her), she hides again.
  MotherStage m(2);
  m.mother.gotoAndStop(130);
  m.mother.gotoAndStop(1);
  EXPECT_FALSE(m.mother.visible());
  m.mouth.gotoAndStop(100);
  m.tap();
  EXPECT_EQ(m.mouth.frame(), 100);
}

}  // namespace
}  // namespace hideaway::test
