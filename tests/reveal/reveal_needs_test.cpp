// What the reveal classes need of the content, checked when the book loads: one clear message
// for a nest without its drive or handle, a drive short of its five frames, a chest short of a
// drawer, a schedule's mouth that is not there (below the nest or beside it), and a book whose narration layer the closet's
// handle cannot reach.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "reveal/reveal.h"
#include "support/fixture_book.h"
#include "support/real_book.h"

namespace hideaway::test {
namespace {

struct Missing {
  const char* name;
  void (*build)(FixtureBook&);
  const char* symbol;   // the message names the symbol
  const char* missing;  // and what is missing
};

// A book with one nest (chairnest_267) and its parts, which each case then spoils.
void wholeNest(FixtureBook& fb, bool withBrain, bool withHandle, int driveFrames,
               bool withMouth = true) {
  fb.symbol("root");
  fb.symbol("handle");
  fb.symbol("touchdragball_480");
  if (withHandle) fb.child("touchdragball_480", "dragger", "handle");
  fb.symbol("facepullcontrolnewspaper_284", driveFrames);
  fb.symbol("chairnest_267", 50);
  fb.symbol("monster");
  fb.symbol("head");
  fb.symbol("mouth");
  if (withMouth) fb.child("head", "mouth", "mouth");
  fb.child("monster", "head", "head");
  fb.child("chairnest_267", "monster", "monster");
  fb.child("chairnest_267", "dragger", "touchdragball_480");
  if (withBrain) fb.child("chairnest_267", "brain", "facepullcontrolnewspaper_284");
  fb.child("root", "newspaper", "chairnest_267");
}

// The real book's sound bank, whose children the schedules reach, under the fixture's root.
void bank(FixtureBook& fb, const std::string& root = "root") {
  fb.symbol("bank");
  fb.symbol("banksound");
  const Symbol& realRoot = *realBook().symbol(realBook().rootClass);
  for (const Placement& p : realRoot.child("soundbank")->symbol->placements)
    if (!p.name.empty() && !fb.book().symbol("bank")->child(p.name))
      fb.child("bank", p.name, "banksound");
  fb.child(root, "soundbank", "bank");
}

// The behaviours the real book's content gives the reveal classes present in `fb`.
// The fixture's classes take their content's behaviours of the reveal's own kinds (the bed
// scene's tracker, say, is the scenery's and not under test here).
void revealBehaviours(FixtureBook& fb) {
  Registry reveal;
  registerReveal(reveal);
  for (const auto& [cls, s] : realBook().symbols)
    if (s->behaviour && fb.book().symbol(cls) && reveal.hasKind(s->behaviour->kind)) {
      // Without the page stops' rules ("onStop"), which are navigation's and not under test.
      nlohmann::json params = *s->behaviour->params;
      params.erase("onStop");
      fb.behaviour(cls, params.dump());
    }
}

const Missing kMissing[] = {
    {"a nest without its drive", [](FixtureBook& fb) { wholeNest(fb, false, true, 5); },
     "symbol 'chairnest_267'", "missing child 'brain' (needs 'brain')"},
    {"a handle holder without its handle", [](FixtureBook& fb) { wholeNest(fb, true, false, 5); },
     "symbol 'chairnest_267'", "missing child 'dragger.dragger' (needs 'dragger.dragger')"},
    {"a drive short of its loops", [](FixtureBook& fb) { wholeNest(fb, true, true, 3); },
     "symbol 'facepullcontrolnewspaper_284'", "has 3 frames, needs at least 5"},
    {"a chair whose monster has no mouth",
     [](FixtureBook& fb) { wholeNest(fb, true, true, 5, false); },
     "symbol 'chairnest_267'", "missing child 'monster.head.mouth' (needs 'monster.head.mouth')"},
    {"a bed whose follower holds no monster to hush",
     [](FixtureBook& fb) {
       fb.symbol("root");
       fb.symbol("handle");
       fb.symbol("touchdragball_480");
       fb.child("touchdragball_480", "dragger", "handle");
       fb.symbol("facepullcontrol_118", 5);
       fb.symbol("panel3arrow_116", 400);
       fb.child("panel3arrow_116", "dragger", "touchdragball_480");
       fb.child("panel3arrow_116", "brain", "facepullcontrol_118");
       fb.symbol("follower", 400);
       fb.symbol("bedscene");
       for (const char* f : {"bedtop", "bedfront", "bedback", "bedmonster"})
         fb.child("bedscene", f, "follower");
       fb.child("bedscene", "bed", "panel3arrow_116");
       fb.child("root", "bedscene", "bedscene");
     },
     "its parent fixture: symbol 'bedscene'",
     "missing child 'bedmonster.monster' (needs '^.bedmonster.monster.face.mouth')"},
    {"a chest with two drawers",
     [](FixtureBook& fb) {
       fb.symbol("root");
       fb.symbol("pane4_129");
       fb.symbol("drawer");
       fb.child("pane4_129", "drawer01", "drawer");
       fb.child("pane4_129", "drawer02", "drawer");
       fb.child("root", "chest", "pane4_129");
     },
     "symbol 'pane4_129'", "missing child 'drawer03'"},
    {"a root without the narration layer that the closet's handle switches off",
     [](FixtureBook& fb) {
       fb.symbol("root");
       fb.symbol("handle");
       fb.symbol("touchdragcloset_246");
       fb.child("touchdragcloset_246", "dragger", "handle");
       fb.child("root", "closethandle", "touchdragcloset_246");
       fb.symbol("layer");
       fb.child("root", "cam1", "layer");
     },
     "symbol 'touchdragcloset_246'", "missing child 'cam1.megatext'"},
};

TEST(RevealNeeds, BadContentFailsTheLoadWithOneMessage) {
  for (const Missing& m : kMissing) {
    SCOPED_TRACE(m.name);
    FixtureBook fb;
    m.build(fb);
    if (!fb.book().symbol("bank")) bank(fb);
    revealBehaviours(fb);
    fb.finish();
    Registry r;
    registerReveal(r);
    try {
      r.check(fb.book());
      ADD_FAILURE() << "the load passed";
    } catch (const ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(m.symbol), std::string::npos) << what;
      EXPECT_NE(what.find(m.missing), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace hideaway::test
