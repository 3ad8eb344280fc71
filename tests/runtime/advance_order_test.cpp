// The advance pass visits only the clips that play, yet in the tree's order: parents first, in
// display order, through new clips, clips brought to the top, stops and plays.
#include <gtest/gtest.h>

#include <random>

#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

using Log = std::vector<std::string>;

// Logs its instance name on every frame it enters after its set-up.
struct NameLogger : ScriptedBehaviour {
  NameLogger(ClipRef self, Log& log) : ScriptedBehaviour(self) {
    script(1, 100000, [this, &log] {
      if (setUp) log.push_back(std::string(this->self().name()));
      setUp = true;
    });
  }
  bool setUp = false;
};

// The clips that advance on the next tick when no script plays or stops anything: every
// playing clip of more than one frame, in a walk of the tree, parents first, bottom child first.
void walk(Stage& stage, const Clip& c, Log& out) {
  if (c.kind != NodeKind::Clip) return;
  if (c.playing && c.frames() > 1) out.push_back(std::string(c.name));
  for (ClipId id : c.children)
    if (const Clip* k = stage.get(id)) walk(stage, *k, out);
}

TEST(AdvanceOrder, FollowsTheTreeThroughNewClipsStopsPlaysAndRaisedClips) {
  // A holder makes one new kid on each of its frames; the kids stay until it wraps. "z" lies
  // after the holder, so new kids fill the same gap in the order again and again.
  constexpr int kKids = 400;
  FixtureBook fb;
  fb.symbol("root", 1);
  fb.symbol("holder", kKids);
  fb.symbol("kid", 2);
  fb.child("root", "h", "holder");
  fb.child("root", "z", "kid");
  for (int k = 1; k <= kKids; ++k) fb.child("holder", "kid" + std::to_string(k), "kid", k, kKids);
  fb.finish();
  Log log;
  auto make = [&log](ClipRef self) { return std::make_unique<NameLogger>(self, log); };
  FixtureStage fs(fb, {{"holder", make}, {"kid", make}});
  fs.stage.start();

  std::mt19937 random(7);
  for (int tick = 1; tick < kKids; ++tick) {
    // Between ticks, as a touch would: stop one kid, play another, raise a third.
    auto kid = [&] { return fs.at("h.kid" + std::to_string(1 + random() % tick)); };
    if (tick % 3 == 0) kid().stop();
    if (tick % 2 == 0) kid().play();
    if (tick % 5 == 0) kid().bringToTop();
    // The holder and z change places, so new kids come now at the end of the tree, now
    // before z, in a gap that runs out.
    if (tick % 50 == 0) fs.at(tick % 100 ? "h" : "z").bringToTop();
    Log expected;
    walk(fs.stage, *fs.stage.root().get(), expected);
    log.clear();
    fs.stage.tick();
    ASSERT_EQ(log, expected) << "tick " << tick;
  }
}

// A clip that a frame script plays during the pass advances in that pass when it lies later in
// the tree than the clip whose frame played it, and from the next tick on when it lies earlier.
TEST(AdvanceOrder, AClipPlayedDuringThePassAdvancesInItOnlyWhenItComesLater) {
  FixtureBook fb;
  fb.symbol("root", 1);
  fb.symbol("still", 10);
  fb.symbol("player", 10);
  fb.child("root", "early", "still");
  fb.child("root", "player", "player");
  fb.child("player", "inner", "still");
  fb.child("root", "late", "still");
  fb.finish();
  struct Player : ScriptedBehaviour {
    explicit Player(ClipRef self) : ScriptedBehaviour(self) {
      script(2, [this] {
        for (const char* path : {"^.early", "inner", "^.late"}) this->self().path(path).play();
      });
    }
  };
  auto still = [](ClipRef self) {
    auto b = std::make_unique<ScriptedBehaviour>(self);
    b->script(1, [self]() mutable { self.stop(); });
    return b;
  };
  FixtureStage fs(fb, {{"still", still},
                       {"player", [](ClipRef self) { return std::make_unique<Player>(self); }}});
  fs.stage.start();
  struct Case {
    const char* path;
    int afterFirstTick, afterSecondTick;
  };
  const Case cases[] = {
      {"early", 1, 2},  // before the player: from the next tick
      {"player.inner", 2, 3},  // the player's child comes after it
      {"late", 2, 3},
  };
  fs.stage.tick();
  for (const Case& c : cases) EXPECT_EQ(fs.at(c.path).frame(), c.afterFirstTick) << c.path;
  fs.stage.tick();
  for (const Case& c : cases) EXPECT_EQ(fs.at(c.path).frame(), c.afterSecondTick) << c.path;
}

}  // namespace
}  // namespace hideaway::test
