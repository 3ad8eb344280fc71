#pragma once
// A clip's own rules for the page stops' news: the "onStop" key that any kind's behaviour object
// may hold. Each rule names the stops it acts on, a clip of its own (a path below it; absent:
// itself) and what to do there, in the order written:
//
//   "onStop": [{"stop": N | "stops": [N, ...] | "left": N, "clip": PATH, "do": ACT,
//               "label": L, "when": {"stripBelow": X} | {"stripAbove": X}}, ...]
//
// "stop" and "stops" act on entering the stop, "left" on leaving it. ACT: play, stop,
// gotoAndStop (to `label`), playIfResting (play from frame 1 only), reset (to frame 1 and stop).
// `when` tests the world strip's x where it stands at the press, strictly.
//
// The order in which the book's rules act on one piece of news: the clips hear it parents
// first, in display order, each clip's rules as written; but the acts that bring a clip back to
// or start it from its rest on frame 1 (reset, playIfResting) come after every other act of the
// news, in the same order among themselves.

#include <memory>
#include <string>
#include <vector>

#include "runtime/registry.h"
#include "runtime/stop_news.h"

namespace hideaway {

struct StopRule {
  enum class Act { Play, Stop, GotoAndStop, PlayIfResting, Reset };
  enum class When { Always, StripBelow, StripAbove };
  std::vector<int> entered;  // the stops whose entry it acts on
  std::vector<int> left;     // the stops whose leaving it acts on
  std::string clip;          // below the clip that holds the rule; "" the clip itself
  Act act = Act::Play;
  std::string label;  // gotoAndStop
  When when = When::Always;
  double x = 0;

  bool hears(const StopNews& news) const;
  // Acts at rest: in the late turn of the news.
  bool late() const { return act == Act::Reset || act == Act::PlayIfResting; }
};

// Throws ContentError naming the key; `stopCount` bounds the stops a rule names (0: the book
// has no page stops, and a rule is an error).
std::vector<StopRule> readStopRules(KindParams& behaviour, int stopCount);
// The rules that class `className` of `book` holds in its behaviour object (none without one).
std::vector<StopRule> stopRulesOf(const Book& book, const std::string& className);
// The children and labels the rules reach, below the clip that holds them.
Needs stopRulesNeeds(const std::vector<StopRule>& rules);
// Makes `self` act on the stage's stop news by `rules`.
void listenToStops(ClipRef self, std::shared_ptr<const std::vector<StopRule>> rules);
// Does `rule` to `clip` (a null clip: nothing).
void act(const StopRule& rule, ClipRef clip);

}  // namespace hideaway
