// Scenery trackers on a small fixture: a strip that the test moves by hand under a root that
// holds the root state, so that every case sets the rig position and the last turn directly.
#include <gtest/gtest.h>


#include "scenery/static_piece.h"
#include "scenery/tracker.h"
#include "shell/root_state.h"
#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

const TrackerDef kStandard{};
const TrackerDef kFine{.kind = TrackerKind::Fine, .step = TrackerStep::InputOff};
const TrackerDef kMother{.step = TrackerStep::SecondMother};
const TrackerDef kRug{.step = TrackerStep::RugMask};

enum class Turn { Back, Forward, None };

// root > strip > {standard at x `ownX`, fine at `ownX`, mother, rug > {rug > rug, rugmask}}.
struct TrackerFixture {
  FixtureBook fb;
  std::unique_ptr<FixtureStage> fs;

  explicit TrackerFixture(double ownX = 0) {
    fb.symbol("root");
    fb.symbol("strip");
    fb.symbol("standardpiece", 240);
    fb.symbol("finepiece", 960);
    fb.symbol("motherpiece", 240);
    fb.symbol("rugpiece", 240);
    fb.symbol("rugnest");
    fb.symbol("plain");
    fb.child("root", "strip", "strip");
    fb.child("strip", "standard", "standardpiece").keys[0].transform.x = ownX;
    fb.child("strip", "fine", "finepiece").keys[0].transform.x = ownX;
    fb.child("strip", "mother", "motherpiece");
    fb.child("strip", "rugs", "rugpiece");
    fb.child("finepiece", "inside", "plain");
    fb.child("rugpiece", "rug", "rugnest");
    fb.child("rugnest", "rug", "plain");
    fb.child("rugpiece", "rugmask", "plain");
    fb.finish();
    auto tracker = [](const TrackerDef& def) {
      return [&def](ClipRef self) { return std::make_unique<Tracker>(self, def); };
    };
    fs = std::make_unique<FixtureStage>(
        fb, std::map<std::string, Maker>{
                {"root", [](ClipRef self) { return std::make_unique<StateRoot>(self); }},
                {"standardpiece", tracker(kStandard)},
                {"finepiece", tracker(kFine)},
                {"motherpiece", tracker(kMother)},
                {"rugpiece", tracker(kRug)}});
    fs->stage.start();
  }
  RootState& state() { return *rootState(fs->stage); }
  ClipRef at(const std::string& path) { return fs->at(path); }
  // Sets the last turn as a stop handler would, the strip at `stripX`, and runs one tick.
  void turn(Turn t) {
    if (t == Turn::Back) state().newx = 0, state().oldx = -800;
    if (t == Turn::Forward) state().newx = -800, state().oldx = 0;
    if (t == Turn::None) state().newx = state().oldx = -800;
  }
  void panTo(double stripX) {
    at("strip").setX(stripX);
    fs->stage.tick();
  }
};

struct BandCase {
  const char* what;
  double rigX;   // the tracker's x in the rig: strip x + own x
  double ownX;   // the tracker's own x in the strip (shifter)
  int back;      // frame after a turn back (newx > oldx)
  int forward;   // frame after a turn forward (newx < oldx)
  bool fine = false;
};

TEST(Tracker, ChoosesTheFrameOfItsRigPositionInTheBandOfTheLastTurn) {
  const double far = 1e12;
  const BandCase cases[] = {
      {"rig 0: the middle of each band", 0, 0, 60, 180},
      {"rig 0 with the strip moved by the tracker's own x", 0, 1500, 60, 180},
      {"rig -900, p = 0: first of back, last of forward", -900, 0, 2, 240},
      {"left of -900 the clamps hold", -2000, 0, 2, 240},
      {"rig 900, p = 120: last of back, first of forward", 900, 0, 120, 121},
      {"right of 900 the clamps hold", 4000, 0, 120, 121},
      {"far beyond any strip the clamps hold too", far, 0, 120, 121},
      {"far left likewise", -far, 0, 2, 240},
      {"rig -7.5, p = 59.5: truncated before the subtraction", -7.5, 0, 59, 181},
      {"one slice on, rig 15", 15, 0, 61, 179},
      {"just short of the slice, rig 14.99", 14.99, 0, 60, 180},
      {"negative p truncates toward zero, rig -905", -905, 0, 2, 240},
      {"fine, rig 0", 0, 0, 240, 720, true},
      {"fine, rig 3.74: the same slice", 3.74, 0, 240, 720, true},
      {"fine, rig 3.75: the next slice", 3.75, 0, 241, 719, true},
      {"fine, rig 7.5: two slices on", 7.5, 0, 242, 718, true},
      {"fine, rig -900: p = 0", -900, 0, 2, 960, true},
      {"fine, rig 900: p = 480", 900, 0, 480, 481, true},
      {"fine, rig 2000: clamped", 2000, 0, 480, 481, true},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.what);
    TrackerFixture f(c.ownX);
    const char* path = c.fine ? "strip.fine" : "strip.standard";
    f.turn(Turn::Back);
    f.panTo(c.rigX - c.ownX);
    EXPECT_EQ(f.at(path).frame(), c.back);
    EXPECT_EQ(f.at(path).as<Tracker>()->field("fullframe")->value(), c.back);
    f.turn(Turn::Forward);
    f.panTo(c.rigX - c.ownX);
    EXPECT_EQ(f.at(path).frame(), c.forward);
    EXPECT_FALSE(f.at(path).playing());
  }
}

TEST(Tracker, SetsUpOnFrameOneAndTracksFromTheNextTick) {
  TrackerFixture f(600);
  ClipRef standard = f.at("strip.standard");
  const Behaviour* b = standard.behaviour();
  // Before any tick: frame 1, the slice width read from the root, the shifter from own x.
  EXPECT_EQ(standard.frame(), 1);
  EXPECT_FALSE(standard.playing());
  EXPECT_EQ(b->field("divvy")->value(), 15);
  EXPECT_EQ(b->field("shifter")->value(), 600.0 / 15 + 60);
  EXPECT_EQ(b->field("fullframe")->value(), 0);
  EXPECT_EQ(f.at("strip.fine").behaviour()->field("divvy")->value(), 3.75);
  EXPECT_EQ(f.at("strip.fine").behaviour()->field("shifter")->value(), 600 / 3.75 + 240);
  // At start-up newx (1) > oldx (0): the back band, before any turn.
  f.fs->stage.tick();
  EXPECT_EQ(standard.frame(), 100);
  // The shifter is computed once: moving the tracker itself later changes nothing.
  standard.setX(0);
  f.fs->stage.tick();
  EXPECT_EQ(standard.frame(), 100);
}

TEST(Tracker, KeepsItsFrameWhileTheLastTurnHasNoDirection) {
  TrackerFixture f;
  f.turn(Turn::Forward);
  f.panTo(-300);  // p = 40
  ASSERT_EQ(f.at("strip.standard").frame(), 200);
  f.turn(Turn::None);
  f.panTo(-600);
  EXPECT_EQ(f.at("strip.standard").frame(), 200);
  EXPECT_EQ(f.at("strip.fine").frame(), 960 - 160);
}

TEST(Tracker, ATurnBackMidPanSwitchesBandOnTheNextTick) {
  TrackerFixture f;
  f.turn(Turn::Forward);
  for (double x = 0; x > -300; x -= 37.5) f.panTo(x);
  f.panTo(-300);
  EXPECT_EQ(f.at("strip.standard").frame(), 240 - 40);
  // A press between ticks reverses the turn; the strip has not moved yet.
  f.turn(Turn::Back);
  f.panTo(-300);
  EXPECT_EQ(f.at("strip.standard").frame(), 40);
  f.panTo(-285);
  EXPECT_EQ(f.at("strip.standard").frame(), 41);
}

TEST(Tracker, ExtraStepsOfFrameOne) {
  TrackerFixture f;
  // The second mother holder tells its child which one it is; other trackers have no mummy.
  EXPECT_EQ(f.at("strip.mother").behaviour()->field("mummy")->value(), 2);
  EXPECT_EQ(f.at("strip.standard").behaviour()->field("mummy"), nullptr);
  // The rug's mask.
  const Clip* rug = f.at("strip.rugs.rug.rug").get();
  ASSERT_NE(rug, nullptr);
  EXPECT_EQ(rug->mask, f.at("strip.rugs.rugmask").id());
  // The fine floor piece takes no touches; a standard one without the step does.
  EXPECT_FALSE(f.at("strip.fine").input());
  EXPECT_FALSE(f.at("strip.fine").inputChildren());
  EXPECT_TRUE(f.at("strip.standard").input());
  EXPECT_TRUE(f.at("strip.standard").inputChildren());
}

TEST(Tracker, NeedsItsBandsAndTheChildrenItsStepAddresses) {
  EXPECT_EQ(Tracker::needs(kStandard).frames, 240);
  EXPECT_EQ(Tracker::needs(kFine).frames, 960);
  EXPECT_EQ(Tracker::needs(kRug).children, (std::vector<std::string>{"rug.rug", "rugmask"}));
  const TrackerDef bed{.step = TrackerStep::BedInputOff};
  EXPECT_EQ(Tracker::needs(bed).children,
            (std::vector<std::string>{"bedfront", "bedtop", "bedback"}));
}

// root > piece (291 frames, LoopingPiece) and still (3 frames, InputOffPiece).
TEST(StaticPieces, TheLoopingPieceCyclesTwoTo290AndBothTakeNoTouches) {
  FixtureBook fb;
  fb.symbol("root");
  fb.symbol("looping", 291);
  fb.symbol("still", 3);
  fb.child("root", "piece", "looping");
  fb.child("root", "still", "still");
  fb.finish();
  FixtureStage fs(fb, {{"looping", [](ClipRef c) { return std::make_unique<LoopingPiece>(c); }},
                       {"still", [](ClipRef c) { return std::make_unique<InputOffPiece>(c); }}});
  fs.stage.start();
  ClipRef piece = fs.at("piece");
  EXPECT_EQ(piece.frame(), 1);
  EXPECT_TRUE(piece.playing());
  EXPECT_FALSE(piece.input());
  EXPECT_FALSE(piece.inputChildren());
  EXPECT_FALSE(fs.at("still").input());
  EXPECT_FALSE(fs.at("still").inputChildren());
  EXPECT_FALSE(fs.at("still").playing());
  for (int i = 0; i < 289; ++i) fs.stage.tick();
  ASSERT_EQ(piece.frame(), 290);
  fs.stage.tick();
  EXPECT_EQ(piece.frame(), 2);  // 291 was entered and left at once
  EXPECT_TRUE(piece.playing());
  for (int i = 0; i < 288; ++i) fs.stage.tick();
  EXPECT_EQ(piece.frame(), 290);
  fs.stage.tick();
  EXPECT_EQ(piece.frame(), 2);
  EXPECT_EQ(fs.at("still").frame(), 1);
}

}  // namespace
}  // namespace hideaway::test
