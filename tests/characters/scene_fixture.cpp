/*
 * Builds a small book that holds the scene's characters in short nests, and runs it on a stage
 * where a test can move each one by hand. The symbols and labels are made here, while the
 * characters' behaviours come from the real book's content. The constructor lets the test edit the
 * book before it is finished and checked, then starts the stage with the nests at rest. From then
 * on a test advances through tick(), which also reports stage faults and notes the watched clip's
 * frame whenever the footsteps start.
 */
#include "characters/scene_fixture.h"

#include "characters/characters.h"
#include "support/real_book.h"

#include <gtest/gtest.h>

namespace hideaway::test {

namespace {
// A plain clip that rests on frame 1: the nests, the intro clip and the footsteps.
std::unique_ptr<Behaviour> resting(ClipRef self) {
  // The callback needs the behaviour it belongs to, so a raw pointer is taken before `b` is
  // returned. Moving the unique_ptr hands over ownership but leaves the object at the same
  // address.
  auto b = std::make_unique<ScriptedBehaviour>(self);
  ScriptedBehaviour* raw = b.get();
  raw->script(1, [raw] { raw->self().stop(); });
  return b;
}

// The classes that take the behaviour the book's content gives them.
const char* const kFromTheBook[] = {
    "characternestMenu_41", "panel5monsterheadb_213", "chairmonsternest_269",
    "panel9monsterstalk1_373", "motherwalker", "walkershadow", "panel7monster_296",
    "panel8monster1main_331", "panel8monster2_312", "childwalker", "sockxhead_454", "confetti",
    "mommonsterfareye_418", "panel4monster1_155"};

// These symbols get resting() before the registry is asked, so a new nest that should wait for the
// test has to be listed here as well as built below.
const char* const kResting[] = {"nest150", "nest100", "nest50",  "nest40",           "potnest",
                                "rugnest", "ballnest", "intro", "footsteps", "mouth", "panel9monster_356"};
}  // namespace

// Leaves the book unfinished so that the constructor's edit can still change it. Later groups
// place symbols made by earlier ones ("headclip", "mouth", "shadowholder", "kabuki"), so the
// groups' order matters to a reader, and a change to one of these shows in several characters.
void buildSceneBook(FixtureBook& fb) {
  fb.symbol("root", 1);
  fb.symbol("bank", 1);
  fb.symbol("footsteps", 2);
  fb.child("root", "soundbank", "bank");
  fb.child("bank", "footsteps", "footsteps");

  fb.symbol("characternestMenu_41", 55);
  fb.child("root", "cam2", "characternestMenu_41");
  fb.symbol("plain", 1);
  fb.symbol("plain48", 48);

  // The front door.
  fb.symbol("doorholder", 1);
  // The nesting gives the head the path cam2.door.door.head.head: holder, nest, head holder and
  // then the monster's head itself.
  fb.symbol("nest100", 100);
  fb.symbol("headholder", 40);
  fb.symbol("panel5monsterheadb_213", 120);
  fb.child("characternestMenu_41", "door", "doorholder");
  fb.child("doorholder", "door", "nest100");
  fb.child("nest100", "head", "headholder");
  fb.child("headholder", "head", "panel5monsterheadb_213");
  fb.child("panel5monsterheadb_213", "mouth", "plain");
  fb.child("panel5monsterheadb_213", "mouthclone", "plain");

  // The closet's chair.
  fb.symbol("closetholder", 1);
  fb.symbol("nest50", 50);
  fb.symbol("paper", 16);
  fb.symbol("chairmonsternest_269", 48);
  fb.child("characternestMenu_41", "closet", "closetholder");
  fb.child("closetholder", "newspaper", "nest50");
  fb.child("nest50", "newspaper", "paper");
  fb.child("nest50", "monster", "chairmonsternest_269");
  fb.child("chairmonsternest_269", "head", "plain48");

  // The fireplace: its stalk comes in with the nest's frame 2.
  fb.symbol("fireholder", 1);
  fb.symbol("panel9monster_356", 400);
  fb.symbol("firebody", 400);
  fb.symbol("fireeye", 36);
  fb.symbol("panel9monsterstalk1_373", 400);
  fb.child("characternestMenu_41", "fireplace", "fireholder");
  fb.child("fireholder", "monster", "panel9monster_356");
  fb.child("panel9monster_356", "monster", "firebody");
  fb.child("panel9monster_356", "eye1", "fireeye");
  fb.child("panel9monster_356", "eye2", "fireeye");
  // The nest is one of the resting clips, so it waits on frame 1 and the stalk is not on the stage
  // until a test moves the nest on.
  fb.child("panel9monster_356", "stalk", "panel9monsterstalk1_373", 2, 400);

  // The mother: holder > intro clip > walker, with a mouth and a shadow.
  fb.symbol("motherholder", 1);
  fb.symbol("intro", 130);
  fb.symbol("motherwalker", 260);
  fb.symbol("headclip", 1);
  fb.symbol("mouth", 100);  // a line longer than the walk-out's mouth test
  fb.symbol("shadowholder", 1);
  // The mother and the child walker share this shadow. Its 420 frames equal the child walker's
  // length and reach past the mother's 260.
  fb.symbol("walkershadow", 420);
  fb.child("characternestMenu_41", "mommy", "motherholder");
  fb.child("characternestMenu_41", "ball", "plain");
  fb.child("motherholder", "mommy", "intro");
  fb.child("intro", "mommy", "motherwalker");
  fb.child("motherwalker", "head", "headclip");
  fb.child("headclip", "mouth", "mouth");
  fb.child("motherwalker", "charshadow", "shadowholder");
  fb.child("shadowholder", "shadow", "walkershadow");
  fb.label("motherwalker", "idle", 110);

  // The stairs.
  fb.symbol("nest150", 150);
  fb.symbol("panel7monster_296", 230);
  fb.child("characternestMenu_41", "stairs", "nest150");
  fb.child("nest150", "monster", "panel7monster_296");
  fb.child("panel7monster_296", "head", "headclip");
  // The labels cut the clip into stretches, each running up to the next label: "idle01" covers
  // frames 2 to 61, "walkout" 62 to 129. A moved label changes the length of two stretches and
  // must stay within the 230 frames.
  fb.label("panel7monster_296", "idle01", 2);
  fb.label("panel7monster_296", "walkout", 62);
  fb.label("panel7monster_296", "idle02", 130);
  fb.label("panel7monster_296", "close", 185);

  // The flowerpot and the rug.
  fb.symbol("potnest", 100);
  fb.symbol("panel8monster1main_331", 175);
  fb.child("characternestMenu_41", "pot", "potnest");
  fb.child("potnest", "monster", "panel8monster1main_331");
  fb.child("panel8monster1main_331", "head", "headclip");
  fb.symbol("kabuki", 1);
  fb.child("kabuki", "mouth", "plain");
  // One symbol placed twice gives two separate instances, each with a mouth of its own.
  fb.child("panel8monster1main_331", "kabuki1", "kabuki");
  fb.child("panel8monster1main_331", "kabuki2", "kabuki");
  fb.label("panel8monster1main_331", "loop", 20);
  fb.label("panel8monster1main_331", "close", 150);
  fb.symbol("rugnest", 100);
  fb.symbol("panel8monster2_312", 150);
  fb.child("characternestMenu_41", "rug", "rugnest");
  fb.child("rugnest", "bunny", "panel8monster2_312");
  fb.child("panel8monster2_312", "body", "headclip");
  fb.label("panel8monster2_312", "loop", 20);
  fb.label("panel8monster2_312", "close", 125);

  // The monster ball's child walker, its sock head and confetti.
  fb.symbol("ballnest", 100);
  fb.symbol("childwalker", 420);
  fb.symbol("sockxhead_454", 360);
  fb.symbol("confetti", 30);
  fb.child("characternestMenu_41", "monsterball", "ballnest");
  fb.child("ballnest", "monster", "childwalker");
  fb.child("childwalker", "head", "sockxhead_454");
  // This is the 100-frame mouth made for the mother, not the one-frame "plain" that other heads
  // carry.
  fb.child("sockxhead_454", "mouth", "mouth");
  fb.child("childwalker", "charshadow", "shadowholder");
  fb.child("childwalker", "confetti", "confetti");
  fb.label("childwalker", "idle", 2);
  fb.label("childwalker", "hop01", 210);
  fb.label("childwalker", "hop02", 298);
  fb.label("sockxhead_454", "loop1", 40);

  // The mother's far eye and a drawer's monster.
  fb.symbol("mommonsterfareye_418", 560);
  fb.child("characternestMenu_41", "eye", "mommonsterfareye_418");
  fb.label("mommonsterfareye_418", "mainloop", 401);
  fb.label("mommonsterfareye_418", "tiredloop", 476);
  fb.label("mommonsterfareye_418", "tiredreturn", 520);
  fb.symbol("nest40", 40);
  fb.symbol("panel4monster1_155", 30);
  fb.child("characternestMenu_41", "drawer", "nest40");
  fb.child("nest40", "monster", "panel4monster1_155");
  fb.child("panel4monster1_155", "mouth", "plain");
  fb.child("panel4monster1_155", "kabuki1", "kabuki");
  fb.child("panel4monster1_155", "kabuki2", "kabuki");
  fb.root("root");
  // There is no test here for whether the symbol exists, so each name in the list needs its symbol
  // declared above. It runs before the constructor's edit, which therefore sees the behaviours
  // already in place.
  for (const char* cls : kFromTheBook) fb.behaviourOf(cls, realBook());
}

// The edit must come before finish(), and the check before a stage is made. If the edited book is
// short of something a character needs, check() throws and no fixture is built.
SceneFixture::SceneFixture(const std::function<void(FixtureBook&)>& edit) {
  buildSceneBook(fb);
  if (edit) edit(fb);
  fb.finish();
  registerCharacters(registry);
  registry.check(fb.book());
  BehaviourFactory scene = registry.factory();
  stage = std::make_unique<Stage>(
      fb.book(), [scene](const Symbol& s, ClipRef self) -> std::unique_ptr<Behaviour> {
        // The resting names are compared first, so a class listed there never reaches the scene's
        // own factory. That factory is captured by value because the local one is gone once the
        // constructor returns.
        for (const char* cls : kResting)
          if (s.className == cls) return resting(self);
        return scene(s, self);
      });
  stage->start();
}

// Starts a new record. Footsteps already playing now are remembered as such, so the first tick
// does not log them as a fresh step.
void SceneFixture::watch(const std::string& path) {
  watched_ = path;
  steps.clear();
  stepping_ = at("soundbank.footsteps").playing();
}

// A step is logged only when the footsteps go from stopped to playing. If they read stopped,
// playing, playing, stopped, playing over five ticks, two frames are logged, at the second and
// fifth. The watched frame is read after the stage has ticked, so it is the frame on which the
// step sounded.
void SceneFixture::tick() {
  stage->tick();
  // The stage keeps a fault as text, so without this line a broken behaviour could pass unnoticed.
  // The test is marked as failed but goes on.
  if (!stage->fault().empty()) ADD_FAILURE() << stage->fault();
  bool now = at("soundbank.footsteps").playing();
  if (now && !stepping_ && !watched_.empty()) steps.push_back(at(watched_).frame());
  // Updated even when nothing is watched, so the next comparison is always with the tick just
  // before.
  stepping_ = now;
}

// Goes through tick() and not the stage directly, so that no fault or footstep in between is
// missed.
void SceneFixture::ticks(int n) {
  for (int i = 0; i < n; ++i) tick();
}

}  // namespace hideaway::test
