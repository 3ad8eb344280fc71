#pragma once
// A small book in the shape the navigation behaviours address, built in code:
//
//   root (FixtureRoot: the root state fields, one PageStops)
//     forward, rewind   arrow nests (ArrowNest), 40 frames, "in" 2, "out" 31, child butt
//     rewindbutt        the rewind control (RewindControl, logging the labels it is sent)
//     cam1              the camera (Camera, only when asked for), children:
//       cam2            the strip: mommy.mommy, ball.mommy, door.door.head.head,
//                       closet.newspaper.{newspaper, monster.head}, fireplace.monster.eye1/2
//       megatextloader, megatext, titleText, credits
//       monster         10 frames, "empty" on 10; placed at y = kMonsterY
//
// Every animated clip has 20 frames and no behaviour, so it plays from its creation.

#include <memory>
#include <string>
#include <vector>

#include "navigation/page_stops.h"
#include "support/fixture_book.h"

namespace hideaway::test {

// The root's state as the shell's root shows it, with the page stops on top.
class FixtureRoot : public Behaviour {
 public:
  FixtureRoot(ClipRef self, int ipadFlag);
  // Built before the fields are shown, as a member would be: the stops bind on first use.
  PageStops stops;
  int setNow = 1, blopper = 3, goX = 0, ipad = 1;
  double newx = 1, oldx = 0;
};

struct NavFixture {
  static constexpr double kMonsterY = 100;
  static constexpr int kNestFrames = 40;

  struct Options {
    bool camera = false;  // run the real camera; otherwise the strip moves only when told
    int ipad = 1;
  };
  NavFixture() : NavFixture(Options{}) {}
  explicit NavFixture(Options options);

  ClipRef at(const std::string& path) { return fs->at(path); }
  FixtureRoot& root() { return *rootBehaviour; }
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
