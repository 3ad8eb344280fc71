#include "navigation/stop_table.h"

#include "runtime/kind_params.h"

namespace hideaway {

namespace {
constexpr int kFar = 1000000;
}

StopTable readStopTable(KindParams& p) {
  StopTable t;
  t.targetX = p.wholes("stops", -kFar, kFar);
  if (t.targetX.size() < 2) p.fail("stops", "must list the strip's x at two stops or more");
  for (KindParams& r : p.objects("onStop")) {
    StopRule rule;
    rule.stop = r.wholeRequired("stop", 1, t.count());
    rule.clip = r.textRequired("clip");
    const std::string act =
        r.choice("do", "play", {"play", "stop", "gotoAndStop", "playIfResting", "reset"});
    rule.act = act == "play"            ? StopRule::Act::Play
               : act == "stop"          ? StopRule::Act::Stop
               : act == "gotoAndStop"   ? StopRule::Act::GotoAndStop
               : act == "playIfResting" ? StopRule::Act::PlayIfResting
                                        : StopRule::Act::Reset;
    if ((rule.act == StopRule::Act::GotoAndStop) != r.has("label"))
      r.fail("label", "goes with \"do\": \"gotoAndStop\", and only with it");
    rule.label = r.text("label", "");
    if (r.has("when")) {
      KindParams when = r.object("when");
      if (when.has("stripBelow") == when.has("stripAbove"))
        when.fail("", "must give one of \"stripBelow\" and \"stripAbove\"");
      rule.when = when.has("stripBelow") ? StopRule::When::StripBelow : StopRule::When::StripAbove;
      rule.x = when.whole(rule.when == StopRule::When::StripBelow ? "stripBelow" : "stripAbove", 0,
                          -kFar, kFar);
      when.done();
    }
    r.done();
    t.rules.push_back(rule);
  }
  return t;
}

Needs stopTableNeeds(const StopTable& t) {
  Needs n;
  n.fromRoot = {"cam1.cam2", "forward", "rewind", "forward.butt", "rewind.butt",
                "rewindbutt.buttRewind"};
  for (const StopRule& r : t.rules) {
    Needs more;
    more.fromRoot = {r.clip};
    if (!r.label.empty()) more.labelsAt = {{r.clip, r.label, true}};
    n.merge(more);
  }
  return n;
}

}  // namespace hideaway
