// A nest's schedule as the content writes it: the forms of its clips and levels read into the
// Schedule it runs, and each bad definition stops the load with one line naming the file, the
// symbol and the key at fault. One small book: a cupboard nest with a monster whose mouth the
// schedule drives, and a bank with the cupboard's sounds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "reveal/reveal.h"
#include "reveal/schedule.h"
#include "reveal/schedule_reader.h"
#include "runtime/kind_params.h"
#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

using nlohmann::json;

// The schedule every case starts from; each bad case spoils one thing of it.
const char* const kGood = R"({"voice": "monster.mouth", "open": "creak", "close": "creakclose",
  "rows": [
    {"frames": 1, "do": [{"reset": ["rest monster.mouth"]}]},
    {"frames": [2, 5], "do": [{"hush": ["halt monster.mouth"]}, {"volume": "(f-1)/10"}, "openStart"]},
    {"frames": [6, 18], "do": [{"volume": "f/20"}, "closeStart"]},
    {"frames": [19, 20], "do": [{"volume": 1}, {"talkStart": "monster.mouth"}]}]})";

// The book: root > cupboard (the nest, 20 frames) > monster > mouth; the bank's sounds.
void cupboard(FixtureBook& fb, const std::string& nestBehaviour) {
  // Symbols are defined before the children that place them. The first argument of child is the
  // parent symbol, the second the name the child goes by in paths, the third the symbol it shows.
  fb.symbol("root");
  fb.symbol("handle");
  fb.symbol("holder");
  fb.child("holder", "dragger", "handle");
  fb.behaviour("holder", R"({"kind": "touchHandle", "handle": "ball"})");
  fb.symbol("drive", 5);
  // The drive's maximum equals the cupboard's 20 frames, so the two numbers should change
  // together.
  fb.behaviour("drive", R"({"kind": "revealDrive", "axis": "y", "maximum": 20})");
  fb.symbol("mouth", 10);
  fb.symbol("monster");
  // This child and the cupboard's "monster" below make the path "monster.mouth", which kGood uses
  // for its voice, hush, reset and talk. Renaming either breaks the cases that expect a clean
  // load.
  fb.child("monster", "mouth", "mouth");
  // Twenty frames is just what kGood needs, as its last row ends on 20. The case that stretches
  // that row to 30 relies on this count for its "has 20 frames, needs at least 30".
  fb.symbol("cupboard", 20);
  fb.child("cupboard", "monster", "monster");
  fb.child("cupboard", "dragger", "holder");
  fb.child("cupboard", "brain", "drive");
  // The behaviour under test goes in as raw JSON text, so a case can hand over a broken schedule
  // without this builder knowing of it.
  fb.behaviour("cupboard", nestBehaviour);
  fb.child("root", "cupboard", "cupboard");
  fb.symbol("bank");
  fb.symbol("banksound", 10);
  // All four names show the same symbol, since the cases only need a child of that name to exist.
  // "crash" is left out of the list on purpose: one bad case asks for it.
  for (const char* s : {"creak", "creakclose", "squeak", "forest"}) fb.child("bank", s, "banksound");
  // The bank hangs from the root as "soundbank", not "bank", which is why a missing sound is
  // reported as 'soundbank.crash'.
  fb.child("root", "soundbank", "bank");
}

// kGood with `from` (there once) replaced by `to`.
std::string spoilt(const std::string& from, const std::string& to) {
  std::string s = kGood;
  const std::size_t at = s.find(from);
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot be
  // used in a function that returns a string.
  EXPECT_NE(at, std::string::npos) << from;
  // A second match would mean the replacement might hit the wrong row. "monster.mouth" alone
  // stands in several places, so the cases quote enough around it, such as {"talkStart":
  // "monster.mouth"}, to pick one.
  EXPECT_EQ(s.find(from, at + 1), std::string::npos) << from << " twice";
  // Without this guard a text that is not found would make replace throw std::out_of_range and
  // hide the clearer failure reported above.
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// The schedule is pasted in as JSON text, so it may be an object, a number such as 3, or a quoted
// name of a shared object. Keys in `more` land beside "schedule" on the nest itself, and must
// begin with a comma to keep the JSON valid.
std::string nestWith(const std::string& schedule, const std::string& more = "") {
  return R"({"kind": "revealNest", "schedule": )" + schedule + more + "}";
}

// The book's load message, or "" when it loads.
std::string loadMessage(FixtureBook& fb) {
  // Callers put in all symbols, behaviours and shared objects before this call, as it finishes the
  // book and then checks it.
  fb.finish();
  Registry r;
  registerReveal(r);
  try {
    // The check throws at a fault, so a case sees one message per load. Only ContentError is
    // turned into text; an exception of another type escapes and fails the test.
    r.check(fb.book());
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

// The file name given here is what a message shows as "shared in shared.json". The object text
// must itself be valid JSON, or the parse throws before any load is tried.
void share(FixtureBook& fb, const std::string& name, const std::string& object) {
  fb.book().shared[name] = SharedParams{"shared.json", std::make_shared<const json>(json::parse(object))};
}

TEST(ScheduleContent, TheGoodScheduleLoadsAndReadsAsWritten) {
  FixtureBook fb;
  cupboard(fb, nestWith(kGood));
  EXPECT_EQ(loadMessage(fb), "");

  // The reader is given the nest's parameters, not the bare schedule, because a nest may set keys
  // such as "open" beside a shared one. No book is passed, as this schedule is written inline and
  // no shared name has to be looked up.
  KindParams p(json::parse(nestWith(kGood)), "test");
  const Schedule s = readSchedule(p);
  EXPECT_EQ(s.voice, (ClipAt{ClipAt::From::Nest, "monster.mouth"}));
  EXPECT_EQ(s.open, "creak");
  EXPECT_EQ(s.close, "creakclose");
  // ASSERT stops the test here if the count is wrong, since the lines below index rows up to 3.
  ASSERT_EQ(s.rows.size(), 4u);
  EXPECT_EQ(s.rows[0].from, 1);
  // A single number in "frames" is a row of one frame, so both ends read 1.
  EXPECT_EQ(s.rows[0].to, 1);
  EXPECT_EQ(s.rows[1].from, 2);
  EXPECT_EQ(s.rows[1].to, 5);
  const Action& hush = s.rows[1].actions[0];
  EXPECT_EQ(hush.kind, Action::Kind::Hush);
  ASSERT_EQ(hush.quiet.size(), 1u);
  EXPECT_EQ(hush.quiet[0].how, Quiet::How::Halt);
  EXPECT_EQ(s.rows[1].actions[2].kind, Action::Kind::OpenStart);
  EXPECT_EQ(s.rows[0].actions[0].quiet[0].how, Quiet::How::Rest);
  EXPECT_EQ(s.rows[3].actions[1].clip.path, "monster.mouth");
  EXPECT_EQ(s.lastFrame(), 20);
}

// Each form of a clip, a level and a step, read into what the nest runs.
TEST(ScheduleContent, ClipsLevelsAndStepsReadInEachForm) {
  // One step as JSON text and what it should read into. A form without a clip expects a default
  // ClipAt, and one without a level expects 0.
  struct Case {
    const char* step;
    Action::Kind kind;
    ClipAt clip;
    double atFrame10;  // the step's level on frame 10
  };
  // Frame 10 gives "f/50" 10/50 = 0.2 and "(f-3)/20" 7/20 = 0.35. The spaced "( f - 2 ) / 4" gives
  // 8/4 = 2, so blanks are allowed and a computed level may pass 1, though a constant may not.
  const Case cases[] = {
      {R"({"volume": 0.25})", Action::Kind::Volume, {}, 0.25},
      {R"({"volume": 0})", Action::Kind::Volume, {}, 0},
      {R"({"volume": "f/50"})", Action::Kind::Volume, {}, 0.2},
      {R"({"volume": "(f-3)/20"})", Action::Kind::Volume, {}, 0.35},
      {R"({"ambient": "( f - 2 ) / 4"})", Action::Kind::Ambient, {}, 2},
      {R"({"talkStart": "monster.mouth"})", Action::Kind::TalkStart, {ClipAt::From::Nest, "monster.mouth"}, 0},
      {R"({"act": "beside:shade"})", Action::Kind::Act, {ClipAt::From::Beside, "shade"}, 0},
      {R"({"follow": "body", "leader": "bank:squeak"})", Action::Kind::Follow, {ClipAt::From::Nest, "body"}, 0},
      {R"("reset")", Action::Kind::Reset, {}, 0},
      {R"({"openStart": true})", Action::Kind::OpenStart, {}, 0},
      {R"("closeStart")", Action::Kind::CloseStart, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // The step is spliced into one row over frames 1 to 20. The voice here carries the "bank:"
    // prefix, so each pass also checks that form on a key outside the rows.
    const std::string schedule = R"({"voice": "bank:squeak", "open": "creak", "close": "creakclose",
        "rows": [{"frames": [1, 20], "do": [)" + std::string(c.step) + "]}]}";
    KindParams p(json::parse(nestWith(schedule)), "test");
    const Schedule s = readSchedule(p);
    EXPECT_EQ(s.voice, (ClipAt{ClipAt::From::Bank, "squeak"}));
    // The checked at() throws if the reader returned no row or no action, where plain indexing
    // would be undefined.
    const Action& a = s.rows.at(0).actions.at(0);
    EXPECT_EQ(a.kind, c.kind);
    EXPECT_EQ(a.clip, c.clip);
    EXPECT_DOUBLE_EQ(a.level.at(10), c.atFrame10);
    // Only the follow step names a leader, so the field is compared for that kind alone.
    if (c.kind == Action::Kind::Follow) {
      EXPECT_EQ(a.leader, (ClipAt{ClipAt::From::Bank, "squeak"}));
    }
  }
}

// The behaviour is an owned std::string because nestWith and spoilt build it at run time; the
// other two fields point at literals.
struct Bad {
  const char* name;
  std::string behaviour;  // the nest's
  const char* says;       // the one line holds this
};

TEST(ScheduleContent, EachBadDefinitionStopsTheLoadWithOneLineNamingItsKey) {
  // Indexes in the messages count from 0, so rows[3]: do[1] is the talkStart in kGood's fourth
  // row. The row above rows[2] ends on 5, so a start on 5 is already an overlap and 6 is the first
  // frame allowed.
  const Bad cases[] = {
      {"an action that does not exist", nestWith(spoilt(R"("openStart"]})", R"("dance"]})")),
       R"(schedule: rows[1]: do[2]: "dance" is not an action (the actions: reset, hush, volume,)"},
      {"two actions in one step",
       nestWith(spoilt(R"({"volume": 1}, )", R"({"volume": 1, "hush": ["rest monster.mouth"]}, )")),
       R"(rows[3]: do[0]: "volume" is a second action beside "hush")"},
      {"a step that is neither a name nor an object", nestWith(spoilt(R"("openStart"]})", "7]}")),
       "rows[1]: do[2] must be a name or an object, not 7"},
      {"a key an action does not read",
       nestWith(spoilt(R"({"talkStart": "monster.mouth"})", R"({"talkStart": "monster.mouth", "leader": "x"})")),
       R"(rows[3]: do[1]: "leader" is not a key of this kind)"},
      {"a follow without its leader",
       nestWith(spoilt(R"({"talkStart": "monster.mouth"})", R"({"follow": "monster"})")),
       R"(rows[3]: do[1]: "leader" is missing)"},
      {"a start given a value", nestWith(spoilt(R"("openStart"]})", R"({"openStart": 3}]})")),
       R"(rows[1]: do[2]: "openStart" takes nothing: write it bare)"},
      {"rows out of frame order", nestWith(spoilt(R"("frames": [6, 18])", R"("frames": [1, 1])")),
       R"(rows[2]: "frames" from 1 starts before the row above ends (on 5))"},
      {"rows overlapping", nestWith(spoilt(R"("frames": [6, 18])", R"("frames": [5, 18])")),
       R"(rows[2]: "frames" from 5 starts before the row above ends (on 5))"},
      {"frames that run backwards", nestWith(spoilt(R"("frames": [6, 18])", R"("frames": [18, 6])")),
       R"(rows[2]: "frames" [18, 6] ends before it starts)"},
      {"frames of three numbers", nestWith(spoilt(R"("frames": [6, 18])", R"("frames": [6, 7, 8])")),
       R"(rows[2]: "frames" must be [FROM, TO] or one frame)"},
      {"frame 0", nestWith(spoilt(R"("frames": 1,)", R"("frames": 0,)")),
       R"(rows[0]: "frames" must be a whole number from 1)"},
      {"a level dividing by 0", nestWith(spoilt(R"("f/20")", R"("f/0")")),
       R"(rows[2]: do[0]: "volume" must be a level: a number from 0 to 1, "f/D" or "(f-A)/D")"},
      {"a level that does not parse", nestWith(spoilt(R"("f/20")", R"("f*20")")),
       R"("volume" must be a level: a number from 0 to 1, "f/D" or "(f-A)/D" (f the frame entered, whole D from 1, whole A from 0), not "f*20")"},
      {"a level with no divisor", nestWith(spoilt(R"("(f-1)/10")", R"("(f-1)/")")),
       R"(rows[1]: do[1]: "volume" must be a level)"},
      {"a constant level above 1", nestWith(spoilt(R"({"volume": 1})", R"({"volume": 2})")),
       R"(rows[3]: do[0]: "volume" must be a level: a number from 0 to 1, "f/D" or "(f-A)/D" (f the frame entered, whole D from 1, whole A from 0), not 2)"},
      {"a level written as a list", nestWith(spoilt(R"({"volume": 1})", R"({"volume": [1]})")),
       R"(rows[3]: do[0]: "volume" must be a level)"},
      {"a clip with an unknown prefix",
       nestWith(spoilt(R"({"talkStart": "monster.mouth"})", R"({"talkStart": "nest:monster.mouth"})")),
       R"(rows[3]: do[1]: "talkStart" "nest:monster.mouth" has an unknown prefix "nest:")"},
      {"a prefix naming no clip", nestWith(spoilt(R"("voice": "monster.mouth")", R"("voice": "bank:")")),
       R"(schedule: "voice" "bank:" names no clip after "bank:")"},
      {"a quiet that is neither rest nor halt", nestWith(spoilt("halt monster.mouth", "mute monster.mouth")),
       R"(rows[1]: do[0]: "hush[0]" "mute monster.mouth" must be "rest CLIP")"},
      {"a quiet naming no clip", nestWith(spoilt("halt monster.mouth", "halt")),
       R"(rows[1]: do[0]: "hush[0]" "halt" names no clip after "halt")"},
      {"a hush of nothing", nestWith(spoilt(R"(["halt monster.mouth"])", "[]")),
       R"(rows[1]: do[0]: "hush" must list the clips it quiets)"},
      {"a row without actions", nestWith(spoilt(R"("do": [{"volume": "f/20"}, "closeStart"])", R"("do": [])")),
       R"(rows[2]: "do" must list the row's actions)"},
      {"a row with a key rows do not have", nestWith(spoilt(R"("frames": [6, 18],)", R"("frames": [6, 18], "when": 1,)")),
       R"(rows[2]: "when" is not a key of this kind)"},
      {"no rows", nestWith(R"({"voice": "monster.mouth", "open": "creak", "close": "creakclose", "rows": []})"),
       R"(schedule: "rows" must list at least one row)"},
      {"no open sound", nestWith(spoilt(R"("open": "creak", )", "")),
       R"(schedule: "open" is missing: the open sound, a child of the sound bank)"},
      {"no voice target", nestWith(spoilt(R"("voice": "monster.mouth", )", "")),
       R"(schedule: "voice" is missing)"},
      {"a key schedules do not have", nestWith(spoilt(R"("rows")", R"("loop": true, "rows")")),
       R"(schedule: "loop" is not a key of this kind)"},
      {"a schedule that is a number", nestWith("3"), R"(schedule must be an object, not 3)"},
      {"a shared schedule that is not there", nestWith(R"("cupbord")"),
       R"("schedule" names no shared object "cupbord" (the shared: cupboard))"},
      {"a fault in a shared schedule names where it is shared",
       nestWith(R"("cupboard")", R"(, "open": "squeak")"),
       R"(schedule 'cupboard' (shared in shared.json): rows[0]: do[0]: "dance" is not an action)"},
      {"the nest's own sound where no schedule is",
       R"({"kind": "revealNest", "open": "creak"})", R"("open" is not a key of this kind)"},
      {"a sound the bank lacks", nestWith(spoilt(R"("close": "creakclose")", R"("close": "crash")")),
       "missing child 'soundbank.crash'"},
      {"a mouth the nest lacks", nestWith(spoilt(R"({"talkStart": "monster.mouth"})", R"({"talkStart": "monster.jaw"})")),
       "missing child 'monster.jaw'"},
      {"a schedule longer than the nest", nestWith(spoilt("[19, 20]", "[19, 30]")),
       "has 20 frames, needs at least 30"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureBook fb;
    cupboard(fb, c.behaviour);
    // This shared object is in the book for each case, but only two use it: the misspelt "cupbord"
    // expects it in the list of shared names, and the shared fault case names it. It has no
    // "open", so that case supplies one on the nest to get as far as "dance".
    share(fb, "cupboard", R"({"voice": "monster.mouth", "close": "creakclose",
                            "rows": [{"frames": 1, "do": ["dance"]}]})");
    const std::string line = loadMessage(fb);
    // The expected text is only a part of the message, so a case may quote just its start, and the
    // whole line is printed on failure.
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    // The symbol blamed is the nest, even when the fault lies in a shared object or in a child
    // missing from the bank.
    EXPECT_NE(line.find("fixture: symbol 'cupboard'"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
}

// A shared schedule serves several nests, each with its own open sound.
TEST(ScheduleContent, NestsShareASchedulePuttingTheirOwnSoundsInItsPlace) {
  // `own` is text for nestWith's second argument, hence its leading comma. `voice` is the bare
  // path after reading, with a "bank:" prefix removed.
  struct Case {
    const char* own;
    const char* open;
    const char* voice;
  };
  // The first case fills in the open sound the shared schedule lacks. The second also replaces a
  // key it does have: its voice "monster.mouth" gives way to the nest's "bank:squeak", read as the
  // path "squeak".
  for (const Case& c : {Case{R"(, "open": "squeak")", "squeak", "monster.mouth"},
                        Case{R"(, "open": "creak", "voice": "bank:squeak")", "creak", "squeak"}}) {
    SCOPED_TRACE(c.own);
    FixtureBook fb;
    // With "open" cut out, the shared schedule cannot load by itself; each nest that names it has
    // to bring its own.
    share(fb, "cupboard", spoilt(R"("open": "creak", )", ""));
    cupboard(fb, nestWith(R"("cupboard")", c.own));
    EXPECT_EQ(loadMessage(fb), "");
    // The book is passed this time, because "schedule" is only a name and the reader needs the
    // shared objects to find it.
    KindParams p(json::parse(nestWith(R"("cupboard")", c.own)), "test", &fb.book());
    const Schedule s = readSchedule(p);
    EXPECT_EQ(s.open, c.open);
    EXPECT_EQ(s.close, "creakclose");
    EXPECT_EQ(s.voice.path, c.voice);
    EXPECT_EQ(s.rows.size(), 4u);
  }
}

// A chest names its drawers; its lock needs each of them.
TEST(ScheduleContent, AChestNamesItsDrawers) {
  struct Case {
    const char* behaviour;
    const char* says;  // "" loads
  };
  // The chest built below has the children "top" and "bottom". The first list matches them, the
  // second asks for a "middle" that is not there, and the third leaves the list out.
  for (const Case& c : {Case{R"({"kind": "drawerChest", "drawers": ["top", "bottom"]})", ""},
                        Case{R"({"kind": "drawerChest", "drawers": ["top", "middle"]})",
                             "missing child 'middle'"},
                        Case{R"({"kind": "drawerChest"})",
                             R"("drawers" must list the chest's drawers)"}}) {
    SCOPED_TRACE(c.behaviour);
    FixtureBook fb;
    fb.symbol("root");
    fb.symbol("drawer");
    fb.symbol("chest");
    fb.child("chest", "top", "drawer");
    fb.child("chest", "bottom", "drawer");
    fb.behaviour("chest", c.behaviour);
    fb.child("root", "chest", "chest");
    const std::string line = loadMessage(fb);
    // An empty text would be found in any message, so a case that should load needs the exact
    // comparison in the other branch to prove that no error came.
    if (*c.says)
      EXPECT_NE(line.find(c.says), std::string::npos) << line;
    else
      EXPECT_EQ(line, "");
  }
}

}  // namespace
}  // namespace hideaway::test
