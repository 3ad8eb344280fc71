/*
 * Builds a small book in code, gives its symbols the navigation behaviours and starts a stage on
 * it. The constructor works in a fixed order: symbols and labels, the children that nest them, the
 * camera's data from the real book, then the makers, and last the stage, which uses both the book
 * and the makers. Makers are looked up by symbol name, so a symbol without one gets no behaviour.
 * The root's maker leaves a pointer to its behaviour in the fixture, and the tests reach the root
 * state and the page stops through it.
 */
#include "navigation/nav_fixture.h"

#include "navigation/arrow_nest.h"
#include "navigation/camera.h"
#include "navigation/rewind_control.h"
#include "navigation/stop_rules.h"
#include "support/real_book.h"

#include <nlohmann/json.hpp>

namespace hideaway::test {

FixtureRoot::FixtureRoot(ClipRef self, int ipadFlag) : Behaviour(self), stops(*self.stage()) {
  state_.ipad = ipadFlag;
}

namespace {

// The real rewind control, also noting each label it is sent (its label frames' scripts run
// on every landing there).
class LoggedRewindControl : public RewindControl {
 public:
  // The scripts keep a reference to the log, so the log must outlive the control. In NavFixture it
  // does: the log is declared before the stage and so destroyed after it.
  LoggedRewindControl(ClipRef self, std::vector<std::string>& log) : RewindControl(self) {
    script(self.labelFrame("in"), [&log] { log.push_back("in"); });
    script(self.labelFrame("out"), [&log] { log.push_back("out"); });
  }
};

}  // namespace

NavFixture::NavFixture(Options options) {
  fb.symbol("root", 1);
  fb.symbol("nest", kNestFrames);
  fb.label("nest", "in", 2);
  fb.label("nest", "out", 31);
  fb.symbol("button", 1).button = true;
  fb.box("button", 0, 0, 96, 96);
  fb.child("nest", "butt", "button");
  fb.symbol("rewindctl", 30);
  fb.label("rewindctl", "in", 2);
  fb.label("rewindctl", "out", 16);
  fb.child("rewindctl", "buttRewind", "button");

  fb.symbol("cam", 3);
  fb.symbol("strip", 1);
  fb.symbol("layer", 1);
  fb.symbol("monsterlayer", 10);
  fb.label("monsterlayer", "empty", 10);
  fb.symbol("anim", 20);
  fb.symbol("doornest", 1);
  fb.symbol("doorhead", 20);
  fb.symbol("chair", 1);
  fb.symbol("chairmonster", 20);
  fb.symbol("firenest", 1);
  fb.symbol("mommyholder", 1);
  fb.symbol("ballholder", 1);
  fb.symbol("doorholder", 1);
  fb.symbol("closetholder", 1);
  fb.symbol("fireholder", 1);

  fb.child("root", "cam1", "cam");
  fb.child("root", "rewindbutt", "rewindctl");
  fb.child("root", "rewind", "nest");
  fb.child("root", "forward", "nest");

  fb.child("cam", "cam2", "strip");
  fb.child("cam", "megatextloader", "layer");
  fb.child("cam", "megatext", "layer");
  fb.child("cam", "titleText", "layer");
  fb.child("cam", "credits", "layer");
  fb.child("cam", "monster", "monsterlayer").keys[0].transform.y = kMonsterY;

  // The two mothers share one animation but sit in holders of different symbols, because rules go
  // by symbol and each mother has her own.
  fb.child("strip", "mommy", "mommyholder");
  fb.child("strip", "ball", "ballholder");
  fb.child("mommyholder", "mommy", "anim");
  fb.child("ballholder", "mommy", "anim");
  fb.child("strip", "door", "doorholder");
  fb.child("doorholder", "door", "doornest");
  fb.child("doornest", "head", "doorhead");
  fb.child("doorhead", "head", "anim");
  fb.child("strip", "closet", "closetholder");
  fb.child("closetholder", "newspaper", "chair");
  fb.child("chair", "newspaper", "anim");
  fb.child("chair", "monster", "chairmonster");
  fb.child("chairmonster", "head", "anim");
  fb.child("strip", "fireplace", "fireholder");
  fb.child("fireholder", "monster", "firenest");
  fb.child("firenest", "eye1", "anim");
  fb.child("firenest", "eye2", "anim");
  fb.behaviourOf("cam", realBook(), "cam1_40");
  if (!options.moreStops.empty()) {
    // A copy of the camera's data is extended and set back on the symbol. With {-11000} the table
    // gets one more stop at its end, and the real book stays as it is.
    nlohmann::json spec = *fb.book().symbol("cam")->behaviour->params;
    for (int x : options.moreStops) spec["stops"].push_back(x);
    fb.behaviour("cam", spec.dump());
  }
  fb.finish();

  // The clips that hold rules for the stops' news hold the real book's, as its classes do.
  auto listening = [](const std::string& realClass, Maker make = nullptr) -> Maker {
    // The rules are read once per class and shared by the clips made from it. The behaviour, if
    // there is one, is made before the clip starts to listen; a holder without one listens all the
    // same and returns null.
    auto rules = std::make_shared<const std::vector<StopRule>>(stopRulesOf(realBook(), realClass));
    return [rules, make](ClipRef self) {
      std::unique_ptr<Behaviour> b = make ? make(self) : nullptr;
      listenToStops(self, rules);
      return b;
    };
  };
  std::map<std::string, Maker> makers = {
      {"cam", listening("cam1_40")},
      {"mommyholder", listening("motherholder_first")},
      {"ballholder", listening("motherholder_second")},
      {"doornest", listening("frontdoornest_211")},
      {"chair", listening("chairnest_267")},
      {"firenest", listening("panel9monster_356")},
      {"root",
       [this, options](ClipRef self) {
         // The stage's clip owns the behaviour; the fixture keeps only a plain pointer, valid as
         // long as the stage lives.
         auto b = std::make_unique<FixtureRoot>(self, options.ipad);
         rootBehaviour = b.get();
         return b;
       }},
      {"nest", [](ClipRef self) { return std::make_unique<ArrowNest>(self); }},
      {"rewindctl",
       [this](ClipRef self) { return std::make_unique<LoggedRewindControl>(self, rewindCommands); }},
  };
  // Replaces the maker above but keeps the same rules, so the monster layer hears the stops with
  // or without a running camera.
  if (options.camera)
    makers["cam"] = listening("cam1_40", [](ClipRef self) { return std::make_unique<Camera>(self); });
  fs = std::make_unique<FixtureStage>(fb, makers);
  fs->stage.start();
}

void NavFixture::ticks(int n) {
  for (int i = 0; i < n; ++i) fs->stage.tick();
}

}  // namespace hideaway::test
