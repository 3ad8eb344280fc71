/*
 * Reads a clip's "onStop" rows into rules, states which children and labels those rules need, and
 * carries the rules out when a page turn is announced. Reading checks each row's shape, so the
 * code that acts can rely on it. At run time the rules are split into an early and a late
 * listener; each tests its rules against the news, finds the target clip and acts on it.
 */
#include "navigation/stop_rules.h"

#include <algorithm>

#include "navigation/page_stops.h"
#include "runtime/kind_params.h"

namespace hideaway {

namespace {
constexpr int kFar = 1000000;

// Both comparisons are strict: a strip standing exactly at `x` satisfies neither condition.
bool holds(const StopRule& r, double stripX) {
  return r.when == StopRule::When::Always ||
         (r.when == StopRule::When::StripBelow ? stripX < r.x : stripX > r.x);
}
bool among(const std::vector<int>& stops, int stop) {
  return std::find(stops.begin(), stops.end(), stop) != stops.end();
}

StopRule readRule(KindParams& r, int count) {
  StopRule rule;
  // Counts the keys present, so a row with none of the three fails just as one with two does.
  const int given = int(r.has("stop")) + int(r.has("stops")) + int(r.has("left"));
  if (given != 1) r.fail("", "must give one of \"stop\", \"stops\" and \"left\"");
  // Keeps the range 1..last from being empty when the count is 0.
  const int last = std::max(count, 1);
  if (r.has("stop")) rule.entered = {r.wholeRequired("stop", 1, last)};
  if (r.has("stops")) {
    rule.entered = r.wholes("stops", 1, last);
    if (rule.entered.empty()) r.fail("stops", "must list one stop or more");
  }
  if (r.has("left")) rule.left = {r.wholeRequired("left", 1, last)};
  rule.clip = r.text("clip", "");
  const std::string act =
      r.choice("do", "play", {"play", "stop", "gotoAndStop", "playIfResting", "reset"});
  rule.act = act == "play"            ? StopRule::Act::Play
             : act == "stop"          ? StopRule::Act::Stop
             : act == "gotoAndStop"   ? StopRule::Act::GotoAndStop
             : act == "playIfResting" ? StopRule::Act::PlayIfResting
                                      : StopRule::Act::Reset;
  // Fails in both mismatched cases: a "gotoAndStop" without a label, and a label beside any other
  // action.
  if ((rule.act == StopRule::Act::GotoAndStop) != r.has("label"))
    r.fail("label", "goes with \"do\": \"gotoAndStop\", and only with it");
  rule.label = r.text("label", "");
  if (r.has("when")) {
    KindParams when = r.object("when");
    // Equal answers mean both keys or neither, and either way the condition would be unclear.
    if (when.has("stripBelow") == when.has("stripAbove"))
      when.fail("", "must give one of \"stripBelow\" and \"stripAbove\"");
    rule.when = when.has("stripBelow") ? StopRule::When::StripBelow : StopRule::When::StripAbove;
    rule.x = when.whole(rule.when == StopRule::When::StripBelow ? "stripBelow" : "stripAbove", 0,
                        -kFar, kFar);
    when.done();
  }
  r.done();
  return rule;
}

// One turn of a clip's rules: the rules of that turn, and each one's clip, found on first use
// and found again only once the content has replaced it.
struct Turn {
  std::shared_ptr<const std::vector<StopRule>> all;
  std::vector<std::size_t> rules;  // indices into `all`
  // Parallel to `rules`: clips[i] is the target of rules[i], so both must have the same length
  // before `hear` runs.
  std::vector<ClipRef> clips;
  ClipRef self;

  void hear(const StopNews& news) {
    for (std::size_t i = 0; i < rules.size(); ++i) {
      const StopRule& r = (*all)[rules[i]];
      if (!r.hears(news)) continue;
      ClipRef& c = clips[i];
      // A rule without a clip path acts on the clip that holds the rules.
      if (!c) c = r.clip.empty() ? self : self.path(r.clip);
      act(r, c);
    }
  }
};
}  // namespace

// A turn from stop 3 to 4 is heard by a rule with 4 in `entered` and by one with 3 in `left`. A
// rule read from content fills just one of the lists, and the empty one matches nothing. The strip
// condition must hold as well.
bool StopRule::hears(const StopNews& news) const {
  return (among(entered, news.entered) || among(left, news.left)) && holds(*this, news.x);
}

std::vector<StopRule> readStopRules(KindParams& behaviour, int stopCount) {
  std::vector<KindParams> rows = behaviour.objects("onStop");
  // A book without stops is accepted as long as the clip has no rows.
  if (!rows.empty() && stopCount == 0)
    behaviour.fail("onStop", "needs page stops, and the book has none (no \"camera\" lists them)");
  std::vector<StopRule> rules;
  for (KindParams& r : rows) rules.push_back(readRule(r, stopCount));
  return rules;
}

// Gives an empty list for an unknown class or one without a behaviour; otherwise the rows are
// checked against the book's own stop count.
std::vector<StopRule> stopRulesOf(const Book& book, const std::string& className) {
  const Symbol* s = book.symbol(className);
  if (!s || !s->behaviour) return {};
  const std::optional<StopTable> table = stopTableOf(book);
  KindParams p(*s->behaviour->params, book.where(*s));
  return readStopRules(p, table ? table->count() : 0);
}

Needs stopRulesNeeds(const std::vector<StopRule>& rules) {
  Needs n;
  for (const StopRule& r : rules) {
    Needs more;
    if (!r.clip.empty()) more.children = {r.clip};
    // The label is looked for on the rule's target, so it goes with the clip path, which is empty
    // for the clip itself.
    if (!r.label.empty()) more.labelsAt = {{r.clip, r.label, false}};
    n.merge(more);
  }
  return n;
}

void act(const StopRule& r, ClipRef c) {
  // A target that is not there at this moment makes the rule do nothing.
  if (!c) return;
  switch (r.act) {
    case StopRule::Act::Play: c.play(); break;
    case StopRule::Act::Stop: c.stop(); break;
    case StopRule::Act::GotoAndStop: c.gotoAndStop(r.label); break;
    case StopRule::Act::PlayIfResting:
      // Frame 1 counts as rest; on any other frame the clip is left as it is.
      if (c.frame() == 1) c.play();
      break;
    case StopRule::Act::Reset: c.gotoAndStop(1); break;
  }
}

// Splits the rules by turn and keeps their order within each: if only rule 1 of 0, 1 and 2 is
// late, the early turn holds {0, 2} and the late one {1}. A turn without rules gets no listener.
void listenToStops(ClipRef self, std::shared_ptr<const std::vector<StopRule>> rules) {
  for (StopTurn turn : {StopTurn::Early, StopTurn::Late}) {
    auto t = std::make_shared<Turn>();
    t->all = rules;
    t->self = self;
    for (std::size_t i = 0; i < rules->size(); ++i)
      if ((*rules)[i].late() == (turn == StopTurn::Late)) t->rules.push_back(i);
    if (t->rules.empty()) continue;
    t->clips.resize(t->rules.size());
    // The listener shares ownership of its Turn, which keeps the rules and found clips alive after
    // this function returns.
    self.stage()->listenStops(self.id(), turn, [t](const StopNews& news) { t->hear(news); });
  }
}

}  // namespace hideaway
