#pragma once
// A small book in the shape the navigation behaviours address, built in code:
//
//   root (FixtureRoot: the root state, one PageStops)
//     forward, rewind   arrow nests (ArrowNest), 40 frames, "in" 2, "out" 31, child butt
//     rewindbutt        the rewind control (RewindControl, logging the labels it is sent)
//     cam1              the camera, with the real book's stop table and its rules for the
//                       monster layer (its Camera runs only when asked for), children:
//       cam2            the strip: mommy.mommy, ball.mommy, door.door.head.head,
//                       closet.newspaper.{newspaper, monster.head}, fireplace.monster.eye1/2
//       megatextloader, megatext, titleText, credits
//       monster         10 frames, "empty" on 10; placed at y = kMonsterY
//
// Every animated clip has 20 frames and no behaviour, so it plays from its creation. The
// holders of the mothers, the door head, the newspaper group and the eyes hear the stops' news
// with the rules of their classes in the real book.

#include <memory>
#include <string>
#include <vector>

#include "navigation/page_stops.h"
#include "shell/root_state.h"
#include "support/fixture_book.h"

namespace hideaway::test {

// The root state as the shell's root holds it, with page stops of the tests' own.
class FixtureRoot : public Behaviour, public RootStateHolder {
 public:
  FixtureRoot(ClipRef self, int ipadFlag);
  PageStops stops;
};

struct NavFixture {
  static constexpr double kMonsterY = 100;
  static constexpr int kNestFrames = 40;

  struct Options {
    bool camera = false;  // run the real camera; otherwise the strip moves only when told
    int ipad = 1;
    // The page stops of the real book's camera, with these strip x appended as further stops.
    std::vector<int> moreStops;
  };
  NavFixture() : NavFixture(Options{}) {}
  explicit NavFixture(Options options);

  ClipRef at(const std::string& path) { return fs->at(path); }
  RootState& root() { return rootBehaviour->rootState(); }
  PageStops& stops() { return rootBehaviour->stops; }
  void ticks(int n);
  // Puts the strip at x, as if the camera had brought it there.
  void stripAt(double x) { at("cam1.cam2").setX(x); }

  FixtureBook fb;
  std::vector<std::string> rewindCommands;  // "in" / "out", in the order rewindbutt got them
  FixtureRoot* rootBehaviour = nullptr;
  std::unique_ptr<FixtureStage> fs;
};

}  // namespace hideaway::test
