#pragma once
// A small book in the shape the reveal behaviours address, built in code, with the real
// handle holders, drives and chest of reveal/ (entered by registerReveal):
//
//   root
//     cam1
//       cam2
//         bedscene   followers bedback, bedfront, bedtop, bedmonster (400 frames) and
//                    bed (panel3arrow_116: y negated, maximum 400)
//         door       frontdoornest_211 (x negated, 100)       ball kind
//         chair      chairnest_267 (y as is, 50)              ball kind
//         closet     closetdoornest_242 (the closet's drive)  closet kind
//         rugscene   follower rugshade (100 frames), rug (rug3duhnest_308: x as is, 100)
//         chest      pane4_129 with drawer01..03 (y as is, 40)  drawers kind
//       megatext     the narration layer, with the button sound01
//
// Every nest's frames are its drive's maximum, and every nest records each frame it enters
// with the `dragging` its frame script reads. Each handle is a 40 x 40 box around its origin,
// at its rest point (1, 1) in its holder.

#include <memory>
#include <string>
#include <vector>

#include "reveal/reveal_nest.h"
#include "support/fixture_book.h"

namespace hideaway::test {

struct Entered {
  std::string nest;
  int frame;
  int dragging;
  bool operator==(const Entered&) const = default;
};

struct RevealFixture {
  RevealFixture();

  ClipRef at(const std::string& path) { return stage->root().path(path); }
  void ticks(int n);
  // A behaviour field of the clip at `path`, as a number.
  double field(const std::string& path, const std::string& name);

  // Touches, as the front end sends them. Paths are below cam1.cam2 (or from the root for
  // paths starting with "cam1.").
  void touchHandle(int id, const std::string& nest);  // down on the nest's handle's origin
  // Moves touch point `id` to (x, y) of the nest's handle holder: a drag that began on the
  // handle's origin puts the handle there.
  void moveTo(int id, const std::string& nest, double x, double y);
  void lift(int id) { stage->touchEnd(id); }
  // Pulls the nest's handle to (x, y) and runs ticks until the nest stands still.
  void pullOpen(int id, const std::string& nest, double x, double y);

  ClipRef nest(const std::string& name) { return at("cam1.cam2." + name); }
  ClipRef brain(const std::string& name) { return nest(name).child("brain"); }
  ClipRef handle(const std::string& name) { return nest(name).path("dragger.dragger"); }

  FixtureBook fb;
  Registry registry;
  std::vector<Entered> entered;    // every frame any nest entered, in order
  std::vector<std::string> moved;  // "name:frame" each time a follower entered a frame
  std::vector<std::string> buttonTouches;  // "begin" / "press" on megatext.sound01
  std::unique_ptr<Stage> stage;
};

// Nest paths below cam1.cam2.
inline constexpr const char* kBed = "bedscene.bed";
inline constexpr const char* kDoor = "door";
inline constexpr const char* kChair = "chair";
inline constexpr const char* kCloset = "closet";
inline constexpr const char* kRug = "rugscene.rug";
inline const std::string kDrawer[3] = {"chest.drawer01", "chest.drawer02", "chest.drawer03"};

}  // namespace hideaway::test
