#pragma once
// A small book in the shape the scene characters address, built in code, with the real
// behaviours of characters/ (each class takes the behaviour object the book's content gives
// it) and plain nests that rest on frame 1 until a test sends them to a frame:
//
//   root
//     soundbank.footsteps             2 frames, rests on 1; a play shows as a rising `playing`
//     cam2 (characternestMenu_41)     the world strip, 55 frames
//       door.door.head.head           front door nest (100) > holder (40) > panel5monsterheadb_213
//       closet.newspaper              chair nest (50) with newspaper (16) and monster
//                                     (chairmonsternest_269) with head
//       fireplace.monster             fireplace nest panel9monster_356 (400) with monster (400),
//                                     eye1, eye2 (36) and, from its frame 2, stalk
//                                     (panel9monsterstalk1_373)
//       mommy.mommy.mommy             holder > intro clip (stopped) > motherwalker
//       ball                          the second mother holder (empty)
//       stairs.monster                stairs nest (150) > panel7monster_296
//       pot.monster                   flowerpot nest (100) > panel8monster1main_331
//       rug.bunny                     rug nest (100) > panel8monster2_312
//       monsterball.monster           ball nest (100) > childwalker, with head (sockxhead_454),
//                                     charshadow.shadow (walkershadow) and confetti
//       eye                           mommonsterfareye_418
//       drawer.monster                drawer nest (40) > panel4monster1_155
//
// The labels lie where the book's content puts them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/registry.h"
#include "support/fixture_book.h"

namespace hideaway::test {

struct SceneFixture {
  // `edit` may change the book before it is checked and the stage built.
  explicit SceneFixture(const std::function<void(FixtureBook&)>& edit = {});

  ClipRef at(const std::string& path) { return stage->root().path(path); }
  ClipRef strip() { return at("cam2"); }
  // One tick; records the frame of `watched` (if set) whenever footsteps starts.
  void tick();
  void ticks(int n);
  // The frames `watched` stood on when footsteps started, since it was set.
  void watch(const std::string& path);
  std::vector<int> steps;

  FixtureBook fb;
  Registry registry;
  std::unique_ptr<Stage> stage;

 private:
  std::string watched_;
  bool stepping_ = false;
};

// Builds the fixture's book (also used by the load tests to leave a piece out).
void buildSceneBook(FixtureBook& fb);

}  // namespace hideaway::test
