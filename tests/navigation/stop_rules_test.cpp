// A clip's own rules for the stops' news, on a small book of two holders that react to the same
// stop: which rules act for which news (entered, left, the strict strip tests), in which order
// across the two holders, and what a rule that is wrong says.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "navigation/stop_rules.h"
#include "runtime/kind_params.h"
#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

// Wraps the bare list in the object a symbol would have and reads it as the loader does. The place
// given to KindParams is the prefix that the error test expects at the start of each message. A
// stopCount of 0 stands for a book without page stops.
std::vector<StopRule> rules(const std::string& json, int stopCount = 10) {
  const nlohmann::json object = nlohmann::json::parse(R"({"onStop": )" + json + "}");
  KindParams p(object, "fixture.json: symbol 'holder'");
  return readStopRules(p, stopCount);
}

// root
//   first    holder: children k (frames 1..3, "mark" on 3) and j
//   second   holder
// Each frame a k or j enters writes "HOLDER.CHILD@FRAME" to the log, so the log is the order of
// the acts that land somewhere.
struct RulesFixture {
  // Builds and finishes the book before the stage is made from it. The logging scripts hold
  // `this`, so a fixture has to stay where it was constructed and must not be moved.
  RulesFixture(const std::string& firstRules, const std::string& secondRules) {
    fb.symbol("root", 1);
    fb.symbol("holder", 1);
    fb.symbol("anim", 3);
    fb.label("anim", "mark", 3);
    fb.child("root", "first", "holder");
    fb.child("root", "second", "holder");
    fb.child("holder", "k", "anim");
    fb.child("holder", "j", "anim");
    fb.finish();
    auto logged = [this](ClipRef self) {
      auto b = std::make_unique<ScriptedBehaviour>(self);
      const std::string name = std::string(self.parent().name()) + "." + std::string(self.name());
      b->script(1, 3, [this, name, self] {
        log.push_back(name + "@" + std::to_string(self.frame()));
      });
      return b;
    };
    // The maker below captures these pointers by value, so the lists live on after the constructor
    // returns.
    auto first = std::make_shared<const std::vector<StopRule>>(rules(firstRules));
    auto second = std::make_shared<const std::vector<StopRule>>(rules(secondRules));
    fs = std::make_unique<FixtureStage>(
        fb, std::map<std::string, Maker>{{"anim", logged},
                                         {"holder", [first, second](ClipRef self) {
                                            // Both holders are the same symbol and share this
                                            // maker, so the instance name decides which rules each
                                            // gets: "first" takes the first list, any other name
                                            // the second.
                                            listenToStops(self, self.name() == "first" ? first
                                                                                       : second);
                                            // A holder needs no behaviour of its own, since
                                            // listenToStops has already tied the rules to the
                                            // clip.
                                            return std::unique_ptr<Behaviour>();
                                          }}});
    fs->stage.start();
    // Frame 2 lies between the two places a rule can send a clip: a reset to 1 and a go-to to
    // "mark" on 3 both enter a different frame and so show in the log.
    for (const char* p : {"first.k", "first.j", "second.k", "second.j"}) at(p).gotoAndStop(2);
    // Drops what the start and the placing on frame 2 have written, leaving only the acts of the
    // rules.
    log.clear();
  }
  ClipRef at(const std::string& path) { return fs->at(path); }
  // Declared before fs, which is built from it, so that the book is destroyed after the stage.
  FixtureBook fb;
  std::unique_ptr<FixtureStage> fs;
  std::vector<std::string> log;
};

TEST(StopRules, TwoHoldersOnOneStopActInTurnInDisplayOrderAndAsWritten) {
  // The first holder resets k (a late act) left of -700 and marks j; the second marks k, and
  // resets j on leaving stop 4.
  const std::string first = R"([
      {"stops": [4, 5], "clip": "k", "do": "reset", "when": {"stripBelow": -700}},
      {"stop": 4, "clip": "j", "do": "gotoAndStop", "label": "mark"}])";
  const std::string second = R"([
      {"stop": 4, "clip": "k", "do": "gotoAndStop", "label": "mark"},
      {"left": 4, "clip": "j", "do": "reset"}])";
  struct Case {
    const char* name;
    StopNews news;
    std::vector<std::string> log;
  };
  // In the first case the reset is written first and belongs to the first holder, yet it lands
  // last: resets wait until both holders have done their other acts. At exactly -700 the strict
  // test fails and only the marks remain. Going from 4 to 5 at -9000, the list [4, 5] matches the
  // stop entered and "left" matches 4, giving two resets in display order. In the last case 5
  // matches too, but x = 0 fails the strip test, and the stop left is 6, not 4.
  const Case cases[] = {
      {"entering 4 left of -700: the reset after both marks", {.entered = 4, .left = 3, .x = -701},
       {"first.j@3", "second.k@3", "first.k@1"}},
      {"entering 4 at exactly -700: no reset", {.entered = 4, .left = 3, .x = -700},
       {"first.j@3", "second.k@3"}},
      {"entering 5 from 4 left of -700: the reset, and the leaving rule",
       {.entered = 5, .left = 4, .x = -9000}, {"first.k@1", "second.j@1"}},
      {"entering 5 right of -700 from 6: nothing", {.entered = 5, .left = 6, .x = 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case puts every clip back on frame 2 with an empty log.
    RulesFixture f(first, second);
    f.fs->stage.announceStop(c.news);
    EXPECT_EQ(f.log, c.log);
  }
}

TEST(StopRules, EachActDoesWhatItSays) {
  RulesFixture f(R"([{"stop": 1, "clip": "k", "do": "play"}, {"stop": 1, "clip": "j", "do": "stop"},
                     {"stop": 2, "clip": "k", "do": "playIfResting"},
                     {"stop": 3, "clip": "k", "do": "reset"},
                     {"stop": 4, "clip": "k", "do": "playIfResting"}])",
                 "[]");
  // Set playing first, so that the "stop" rule has something to change.
  f.at("first.j").play();
  f.fs->stage.announceStop({.entered = 1});
  EXPECT_TRUE(f.at("first.k").playing());
  EXPECT_FALSE(f.at("first.j").playing());
  // No tick has run, so k is still on frame 2: stopped, but not on frame 1, which is what
  // playIfResting asks for.
  f.at("first.k").stop();
  f.fs->stage.announceStop({.entered = 2});
  EXPECT_FALSE(f.at("first.k").playing()) << "not resting on frame 1: left alone";
  // Playing again, so that the reset has to show both of its effects: back to frame 1 and stopped.
  f.at("first.k").play();
  f.fs->stage.announceStop({.entered = 3});
  EXPECT_EQ(f.at("first.k").frame(), 1);
  EXPECT_FALSE(f.at("first.k").playing());
  f.fs->stage.announceStop({.entered = 4});
  EXPECT_TRUE(f.at("first.k").playing()) << "resting on frame 1: played";
}

TEST(StopRules, AWrongRuleStopsTheLoadNamingItsKey) {
  struct Case {
    const char* name;
    const char* json;
    int stopCount;
    std::vector<const char*> named;
  };
  // The number in onStop[N] counts from 0. The stop past the last is put in the second rule, so
  // its message has to say onStop[1], which shows that the index follows the faulty rule.
  const Case cases[] = {
      {"no stop", R"([{"clip": "k", "do": "stop"}])", 10, {"onStop[0]", "\"stop\"", "\"left\""}},
      {"two kinds of stop", R"([{"stop": 2, "left": 3}])", 10, {"onStop[0]", "one of"}},
      {"a stop past the last", R"([{"stop": 1}, {"stop": 11}])", 10,
       {"onStop[1]", "\"stop\"", "1 to 10"}},
      {"an empty list of stops", R"([{"stops": []}])", 10, {"onStop[0]", "\"stops\""}},
      {"a label without its go-to", R"([{"stop": 2, "do": "stop", "label": "x"}])", 10,
       {"onStop[0]", "\"label\""}},
      {"a go-to without its label", R"([{"stop": 2, "do": "gotoAndStop"}])", 10,
       {"onStop[0]", "\"label\""}},
      {"a test of both sides", R"([{"stop": 2, "when": {"stripBelow": 1, "stripAbove": 2}}])", 10,
       {"onStop[0]", "when", "one of"}},
      {"an act that is none", R"([{"stop": 2, "do": "pause"}])", 10, {"onStop[0]", "\"do\""}},
      {"a key no rule reads", R"([{"stop": 2, "clips": ["k"]}])", 10, {"onStop[0]", "\"clips\""}},
      {"a book without page stops", R"([{"stop": 1}])", 0, {"\"onStop\"", "page stops"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      rules(c.json, c.stopCount);
      // Without this a list that is read with no error would pass the case unnoticed.
      ADD_FAILURE() << "read without an error";
    } catch (const ContentError& e) {
      const std::string what = e.what();
      // Searching backwards from position 0 can match only at the start, so this asks that the
      // message begins with the place.
      EXPECT_EQ(what.rfind("fixture.json: symbol 'holder'", 0), 0u) << what;
      for (const char* part : c.named) EXPECT_NE(what.find(part), std::string::npos) << part << " in " << what;
    }
  }
}

TEST(StopRules, TheNeedsAreTheChildrenAndTheLabelsTheRulesReach) {
  // Two rules name k.deep but it is listed once. The "play" rule names no clip and adds no child,
  // and only the go-to brings a label.
  const Needs n = stopRulesNeeds(rules(R"([
      {"stop": 1, "clip": "k.deep", "do": "gotoAndStop", "label": "mark"},
      {"stop": 2, "do": "play"}, {"stop": 3, "clip": "k.deep", "do": "stop"}])"));
  EXPECT_EQ(n.children, std::vector<std::string>{"k.deep"});
  ASSERT_EQ(n.labelsAt.size(), 1u);
  EXPECT_EQ(n.labelsAt[0], (Needs::LabelAt{"k.deep", "mark", false}));
}

}  // namespace
}  // namespace hideaway::test
