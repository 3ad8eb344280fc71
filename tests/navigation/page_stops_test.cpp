// The stop table, each stop's side effects with its strict position tests, and the press
// handlers, on a fixture book whose strip moves only when a test puts it somewhere.
#include <gtest/gtest.h>

#include <map>

#include "navigation/nav_fixture.h"
#include "support/real_book.h"

namespace hideaway::test {
namespace {

// The stop table as the book's content defines it, read through the code's own reader.
const StopTable& bookStops() {
  // Read once, on first use, and kept for the whole run.
  static const StopTable table = *stopTableOf(realBook());
  return table;
}
int lastStop() { return bookStops().count(); }
// Stops count from 1 and the table from 0, so stop 2 reads entry 1. The stop must lie within 1 to
// lastStop().
int stopX(int stop) { return bookStops().targetX[std::size_t(stop - 1)]; }

// Each stop's target x and the narration index after entering it (stop 1 leaves it alone).
struct StopRow {
  // A blopper of -1 marks a stop that leaves the index as it was.
  int stop, goX, blopper;
};
std::vector<StopRow> stopRows() {
  std::vector<StopRow> rows;
  // The index runs one ahead of the stop: entering stop 2 gives 3, entering stop 10 gives 11.
  for (int n = 1; n <= lastStop(); ++n) rows.push_back({n, stopX(n), n == 1 ? -1 : n + 1});
  return rows;
}

TEST(PageStops, EachStopKeepsTheRootStateInStep) {
  for (const StopRow& row : stopRows()) {
    NavFixture f;
    RootState& r = f.root();
    // 42 is no stop's own index, so a stop 1 that wrote one would show.
    r.blopper = 42;  // stop 1 leaves it alone
    // A half value that no whole-number target can equal, so oldx can't pass by holding a target
    // instead of the strip's position.
    f.stripAt(-1234.5);
    f.stops().go(row.stop);
    SCOPED_TRACE("stop " + std::to_string(row.stop));
    EXPECT_EQ(r.setNow, row.stop);
    EXPECT_EQ(r.goX, row.goX);
    EXPECT_EQ(r.newx, row.goX);
    EXPECT_EQ(r.oldx, -1234.5) << "the strip where it stood at the press";
    EXPECT_EQ(r.blopper, row.blopper < 0 ? 42 : row.blopper);
    EXPECT_EQ(f.at("cam1.cam2").x(), -1234.5) << "a stop moves nothing by itself";
  }
}

// What the side effects can touch, and a state of each: frame and whether it plays.
struct ClipState {
  int frame;
  bool playing;
  bool operator==(const ClipState&) const = default;
};
// Lets a failed comparison print the frame and the play state instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const ClipState& s) {
  return o << "frame " << s.frame << (s.playing ? " playing" : " stopped");
}

const char* const kDoor[] = {"cam1.cam2.door.door.head", "cam1.cam2.door.door.head.head"};
const char* const kPaper[] = {"cam1.cam2.closet.newspaper.newspaper",
                              "cam1.cam2.closet.newspaper.monster",
                              "cam1.cam2.closet.newspaper.monster.head"};
const char* const kEyes[] = {"cam1.cam2.fireplace.monster.eye1",
                             "cam1.cam2.fireplace.monster.eye2"};
const char* const kMommy1 = "cam1.cam2.mommy.mommy";
const char* const kMommy2 = "cam1.cam2.ball.mommy";
const char* const kMonster = "cam1.monster";

// Only these clips are compared. A side effect on a clip missing here would go unseen, so a clip
// that the stops' rules newly touch belongs in this list.
std::vector<std::string> watched() {
  std::vector<std::string> all = {kMonster, kMommy1, kMommy2, "forward", "rewind"};
  all.insert(all.end(), std::begin(kDoor), std::end(kDoor));
  all.insert(all.end(), std::begin(kPaper), std::end(kPaper));
  all.insert(all.end(), std::begin(kEyes), std::end(kEyes));
  return all;
}

using Snapshot = std::map<std::string, ClipState>;
Snapshot snapshot(NavFixture& f) {
  Snapshot s;
  for (const std::string& p : watched()) s[p] = {f.at(p).frame(), f.at(p).playing()};
  return s;
}

// The clip stands on the given frame at once, and no tick follows before the press, so the case
// starts from exactly this state.
void set(NavFixture& f, const std::string& path, ClipState s) {
  ClipRef c = f.at(path);
  s.playing ? c.gotoAndPlay(s.frame) : c.gotoAndStop(s.frame);
}

// kRunning and kStill share frame 5: a stop that plays or halts a group must do so in place,
// without moving it to another frame. kAway stands for a mother off frame 1, the frame the rules
// take as resting.
constexpr ClipState kRunning{5, true}, kStill{5, false}, kAtRest{1, false}, kAway{7, false};
constexpr ClipState kShown{30, false}, kEntering{2, true}, kLeaving{31, true};

// The starting state is chosen so that the effect shows: stops that halt a group start with it
// running, stops that play one start with it still. A change names a clip's whole state after the
// press, frame and play flag both.
struct SideEffectCase {
  const char* name;
  int stop;
  double x;
  bool groupsRunning;  // the door, newspaper and eye clips play before the press
  ClipState mothers;   // both mother intro clips before the press
  ClipState arrows;    // both arrows before the press
  ClipState monster;
  std::vector<std::pair<std::string, ClipState>> changes;  // everything else stays
};

std::vector<std::pair<std::string, ClipState>> group(const char* const (&paths)[2],
                                                      ClipState s) {
  return {{paths[0], s}, {paths[1], s}};
}
std::vector<std::pair<std::string, ClipState>> group(const char* const (&paths)[3],
                                                      ClipState s) {
  return {{paths[0], s}, {paths[1], s}, {paths[2], s}};
}
// Appends the lists in the order given. Where two name the same clip, the later one wins, as the
// test writes them over the snapshot in turn.
template <class... V>
std::vector<std::pair<std::string, ClipState>> join(V... parts) {
  std::vector<std::pair<std::string, ClipState>> all;
  (all.insert(all.end(), parts.begin(), parts.end()), ...);
  return all;
}
using Changes = std::vector<std::pair<std::string, ClipState>>;

// Both empty states stand on frame 10 and differ only in playing: stop 1 sets the layer going from
// where it is and doesn't send it to another frame.
const ClipState kEmpty{10, false}, kMonsterRunning{3, true}, kMonsterEmptyPlaying{10, true};

// The positions sit on and just beside each limit, since a limit itself doesn't count as passed.
// At -700 stop 3 leaves the layer, at -700.001 it empties it. Stop 6 tests both mothers: the first
// is reset left of -1500, the second right of -8600. So at -4000 both go back to frame 1, at -1500
// only the second, and at -8600 only the first.
std::vector<SideEffectCase> sideEffectCases() {
  return {
      {"1 plays the monster layer from empty and sends the back arrow out", 1, -800, true,
       kAway, kShown, kEmpty,
       Changes{{kMonster, kMonsterEmptyPlaying}, {"rewind", kLeaving}}},
      {"1 sends the back arrow out even from rest", 1, -10, true, kAway, kAtRest,
       kMonsterRunning, Changes{{"rewind", kLeaving}}},
      {"2 plays a resting mother and brings the resting back arrow in", 2, 0, true, kAtRest,
       kAtRest, kMonsterRunning, Changes{{kMommy1, {1, true}}, {"rewind", kEntering}}},
      {"2 leaves a mother off frame 1 and a shown arrow alone", 2, 0, true, kAway, kShown,
       kMonsterRunning, Changes{}},
      {"3 at exactly -700 leaves the monster layer", 3, -700, true, kAway, kShown,
       kMonsterRunning, group(kDoor, kStill)},
      {"3 below -700 empties the monster layer", 3, -700.001, true, kAway, kShown,
       kMonsterRunning, join(Changes{{kMonster, kEmpty}}, group(kDoor, kStill))},
      {"4 at exactly -700", 4, -700, true, kAway, kShown, kMonsterRunning,
       group(kPaper, kStill)},
      {"4 at exactly -1500 empties the layer but keeps the mother", 4, -1500, true, kAway,
       kShown, kMonsterRunning, join(Changes{{kMonster, kEmpty}}, group(kPaper, kStill))},
      {"4 below -1500 also resets the first mother", 4, -1500.5, true, kAway, kShown,
       kMonsterRunning,
       join(Changes{{kMonster, kEmpty}}, group(kPaper, kStill), Changes{{kMommy1, kAtRest}})},
      {"5 at exactly -1500 plays the door group only", 5, -1500, false, kAway, kShown,
       kMonsterRunning, group(kDoor, kRunning)},
      {"5 below -1500 resets the first mother", 5, -2000, false, kAway, kShown,
       kMonsterRunning, join(group(kDoor, kRunning), Changes{{kMommy1, kAtRest}})},
      {"6 between -1500 and -8600 resets both mothers", 6, -4000, false, kAway, kShown,
       kMonsterRunning,
       join(group(kPaper, kRunning), Changes{{kMommy1, kAtRest}, {kMommy2, kAtRest}})},
      {"6 at exactly -8600 keeps the second mother", 6, -8600, false, kAway, kShown,
       kMonsterRunning, join(group(kPaper, kRunning), Changes{{kMommy1, kAtRest}})},
      {"6 at exactly -1500 keeps the first mother", 6, -1500, false, kAway, kShown,
       kMonsterRunning, join(group(kPaper, kRunning), Changes{{kMommy2, kAtRest}})},
      {"7 at exactly -8600 stops door and eyes", 7, -8600, true, kAway, kShown,
       kMonsterRunning, join(group(kDoor, kStill), group(kEyes, kStill))},
      {"7 right of -8600 resets the second mother", 7, -8599.9, true, kAway, kShown,
       kMonsterRunning,
       join(group(kDoor, kStill), group(kEyes, kStill), Changes{{kMommy2, kAtRest}})},
      {"8 right of -8600 resets the second mother", 8, -7000, true, kAway, kShown,
       kMonsterRunning, join(group(kPaper, kStill), Changes{{kMommy2, kAtRest}})},
      {"8 left of -8600 keeps it", 8, -9000, true, kAway, kShown, kMonsterRunning,
       group(kPaper, kStill)},
      {"9 plays the eyes and brings a resting forward arrow in", 9, -7158, false, kAway,
       kAtRest, kMonsterRunning,
       join(group(kEyes, kRunning), Changes{{"forward", kEntering}})},
      {"9 leaves an arrow in its exit run", 9, -7158, false, kAway, {35, true},
       kMonsterRunning, group(kEyes, kRunning)},
      {"10 plays a resting second mother and sends the forward arrow out", 10, -8325, true,
       kAtRest, kShown, kMonsterRunning,
       Changes{{kMommy2, {1, true}}, {"forward", kLeaving}}},
      {"10 restarts an exit run already under way", 10, -8325, true, kAway, {35, true},
       kMonsterRunning, Changes{{"forward", kLeaving}}},
      {"1 restarts the back arrow's exit run too", 1, -800, true, kAway, {35, true},
       kMonsterRunning, Changes{{"rewind", kLeaving}}},
      {"10 leaves a second mother that is not resting", 10, -8325, true, kAway, kEntering,
       kMonsterRunning, Changes{{"forward", kLeaving}}},
  };
}

TEST(PageStops, SideEffectsFollowTheTableWithStrictPositionTests) {
  for (const SideEffectCase& c : sideEffectCases()) {
    SCOPED_TRACE(c.name);
    NavFixture f;
    for (const char* p : kDoor) set(f, p, c.groupsRunning ? kRunning : kStill);
    for (const char* p : kPaper) set(f, p, c.groupsRunning ? kRunning : kStill);
    for (const char* p : kEyes) set(f, p, c.groupsRunning ? kRunning : kStill);
    set(f, kMommy1, c.mothers);
    set(f, kMommy2, c.mothers);
    set(f, "forward", c.arrows);
    set(f, "rewind", c.arrows);
    set(f, kMonster, c.monster);
    // No camera runs in this fixture, so the strip stands at exactly this x when the press tests
    // it.
    f.stripAt(c.x);

    // The expectation starts from the state before the press, and only the listed changes are
    // written over it, so an effect the case doesn't list fails too. No tick runs between the two
    // snapshots: an arrow brought in is still on 2, not 3.
    Snapshot expected = snapshot(f);
    for (const auto& [path, state] : c.changes) expected[path] = state;
    f.stops().go(c.stop);
    Snapshot seen = snapshot(f);
    for (const auto& [path, state] : expected) EXPECT_EQ(seen[path], state) << path;
  }
}

// Quick presses from stop 1: the tests read the strip where it stands at each press.
TEST(PageStops, QuickPressesTestTheStripWhereItStandsAtEachPress) {
  NavFixture f({.camera = true});
  set(f, kMommy1, kAtRest);
  f.stops().goForward();  // stop 2: the mother starts
  // Each tick covers a fiftieth of the rest, so after five the strip is at -800 * (1 - 0.98^5),
  // about -77, far short of the -700 that stops 3 and 4 test.
  f.ticks(5);             // the strip has moved a little from 0 toward -800
  const double x = f.at("cam1.cam2").x();
  ASSERT_LT(x, 0);
  ASSERT_GE(x, -700);
  f.stops().goForward();  // stop 3, x still >= -700
  f.stops().goForward();  // stop 4, still >= -700
  // Two ticks cover just under 4% of the way to stop 4, which leaves the strip well right of -1500
  // for the next two presses.
  f.ticks(2);
  f.stops().goForward();  // 5 and 6 while x >= -1500
  f.stops().goForward();
  EXPECT_TRUE(f.at(kMonster).playing()) << "not sent to \"empty\" by 3 or 4";
  EXPECT_TRUE(f.at(kMommy1).playing()) << "reset only while x < -1500";
  EXPECT_GT(f.at(kMommy1).frame(), 1);
  // No later stop sends the layer to "empty".
  for (int i = 0; i < 4; ++i) {
    // Four more presses lead from stop 6 to 10. With 400 ticks before each, the strip is all but
    // settled and far left of -700, so the layer is spared by which stops test it, not by the
    // position.
    f.ticks(400);
    f.stops().goForward();
  }
  EXPECT_EQ(f.root().setNow, 10);
  EXPECT_TRUE(f.at(kMonster).playing());
}

TEST(PageStops, ReturningFromTheLastStopResetsTheSecondMotherOnlyOnceRightOfMinus8600) {
  for (bool settleBetween : {true, false}) {
    SCOPED_TRACE(settleBetween ? "settled at 9 before turning to 8" : "two quick backs");
    NavFixture f({.camera = true});
    for (int stop = 1; stop <= lastStop(); ++stop) {
      f.stops().go(stop);
      // 300 ticks leave about 0.2% of the way (0.98^300), near enough to each stop for the
      // position tests.
      f.ticks(300);
    }
    set(f, kMommy2, {12, true});
    f.stops().goBack();  // 9
    // Without this wait the strip still stands near the last stop, left of -8600, when stop 8
    // tests it, and the second mother plays on. With it, the strip has come right of -8600 and she
    // is reset.
    if (settleBetween) f.ticks(300);
    const double x = f.at("cam1.cam2").x();
    f.stops().goBack();  // 8
    EXPECT_EQ(settleBetween, x > -8600) << "x " << x;
    // Both the frame and the stop are tested, as a playing clip can stand on frame 1 too.
    EXPECT_EQ(f.at(kMommy2).frame() == 1 && !f.at(kMommy2).playing(), settleBetween);
  }
}

// The press is held as a member pointer, so one loop can run all three handlers.
struct PressCase {
  const char* name;
  int from;
  void (PageStops::*press)();
  int setNow;     // after the press
  int goX;           // after the press
  int forwardFrame;  // of the forward arrow, resting before the press: 2 in, 31 out, 1 left
};

TEST(PageStops, PressHandlersMoveOneStopAndDoNothingAtTheEnds) {
  std::vector<PressCase> cases;
  const int last = lastStop();
  // For an arrow at rest: the stop before the last brings it in (2), the last sends it out (31),
  // and the others leave it on 1. In the real book those two are stops 9 and 10.
  auto forwardAfter = [last](int stop) { return stop == last - 1 ? 2 : stop == last ? 31 : 1; };
  for (int n = 1; n < last; ++n)
    cases.push_back({"forward", n, &PageStops::goForward, n + 1, stopX(n + 1),
                     forwardAfter(n + 1)});
  for (int n = 2; n <= last; ++n)
    cases.push_back({"back", n, &PageStops::goBack, n - 1, stopX(n - 1), forwardAfter(n - 1)});
  // At either end the press changes no stop, so the stop's rules don't run and the arrow stays on
  // 1, even at the last stop, where an entry would send it out.
  cases.push_back({"forward at the last", last, &PageStops::goForward, last, stopX(last), 1});
  cases.push_back({"back at 1", 1, &PageStops::goBack, 1, stopX(1), 1});
  // Away from the last stop a rewind only brings the forward arrow in. From the last it enters
  // stop 1 first, and the arrow ends on 2 as well.
  for (int n = 1; n < last; ++n)
    cases.push_back({"rewind away from the last", n, &PageStops::goRewind, n, stopX(n), 2});
  cases.push_back({"rewind at the last", last, &PageStops::goRewind, 1, stopX(1), 2});

  for (const PressCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(c.from));
    NavFixture f;
    RootState& r = f.root();
    // Entering the start stop has its own effects on the arrow and on oldx. The arrow is therefore
    // put to rest, and the strip moved, only after it.
    f.stops().go(c.from);
    set(f, "forward", kAtRest);
    f.stripAt(-4321);
    // Copied by value, since r refers to the live state that the press may change.
    const double oldx = r.oldx;
    const int blopper = r.blopper;
    (f.stops().*c.press)();
    EXPECT_EQ(r.setNow, c.setNow);
    EXPECT_EQ(r.goX, c.goX);
    // A press that enters a stop records the strip's -4321 in oldx; one that doesn't must leave
    // oldx and the narration index as they were.
    const bool moved = c.setNow != c.from;
    EXPECT_EQ(r.oldx, moved ? -4321 : oldx);
    if (!moved) {
      EXPECT_EQ(r.blopper, blopper);
    }
    EXPECT_EQ(f.at("forward").frame(), c.forwardFrame);
  }
}

// A book of one stop more: the arrows' rules follow the count, so the forward arrow stays for
// the stop before the new last one and leaves only at the last.
TEST(PageStops, TheArrowsFollowTheStopCountNotALiteral) {
  NavFixture f({.moreStops = {-11000}});
  const int last = lastStop() + 1;
  ASSERT_EQ(f.stops().count(), last);
  // With 11 stops this enters stop 9, which comes before the last but one here. The arrow is set
  // to rest so that only the next press, to stop 10, can bring it in.
  f.stops().go(last - 2);
  set(f, "forward", kAtRest);
  f.stops().goForward();
  EXPECT_EQ(f.root().setNow, last - 1);
  EXPECT_EQ(f.at("forward").frame(), 2) << "brought in at the stop before the last";
  // No ticks in between: the arrow is sent out from frame 2 of its entrance and goes straight to
  // 31.
  f.stops().goForward();
  EXPECT_EQ(f.root().setNow, last);
  EXPECT_EQ(f.root().goX, -11000);
  EXPECT_EQ(f.at("forward").frame(), 31) << "sent out at the last";
  f.stops().goForward();
  EXPECT_EQ(f.root().setNow, last) << "no stop past the last";
  f.stops().goRewind();
  EXPECT_EQ(f.root().setNow, 1) << "rewind from the last goes home";
}

TEST(PageStops, RewindFromTheLastStopKeepsItsNarrationIndexUntilTheNextStop) {
  NavFixture f;
  // Stop 10 sets the index to 11. The rewind enters stop 1, which doesn't write it, so 11 stays
  // until stop 2 sets 3.
  f.stops().go(lastStop());
  ASSERT_EQ(f.root().blopper, lastStop() + 1);
  f.stops().goRewind();
  EXPECT_EQ(f.root().setNow, 1);
  EXPECT_EQ(f.root().blopper, 11);
  f.stops().goForward();
  EXPECT_EQ(f.root().blopper, 3);
}

}  // namespace
}  // namespace hideaway::test
