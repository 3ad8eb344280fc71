#pragma once
// Preloader (`ghettocache_1`): the start-up gate. It draws the 21 large scenery pictures into
// the root's cache, one on each even frame 4..44, plays the root on frame 76, and hides and
// stops on frame 151. It takes no touches. From frame 1 the cache draws the pictures ahead,
// off the tick, so that their frames find them drawn.

#include <array>
#include <string_view>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

struct RootState;

class Preloader : public Behaviour {
 public:
  static constexpr int kFirstDraw = 4;   // the k-th picture (from 0) is drawn on 4 + 2k
  static constexpr int kRelease = 76;    // plays the root
  static constexpr int kLast = 151;      // hides and stops for good
  // The pictures in the order they are drawn.
  static constexpr std::array<std::string_view, 21> kSchedule = {
      "stairs",           "stairsSteps",      "stairsShadow", "shadowBedWall",
      "shadowDrawersWall", "shadowChairWall", "shadowStairsWall", "stairsDoor",
      "closetFrame",      "wall1",            "wall4",        "windowwall1",
      "rug",              "rugshade",         "rugmask",      "door",
      "doorway",          "bed",              "bed2",         "chest",
      "chest2"};
  static constexpr int kLastDraw = kFirstDraw + 2 * (static_cast<int>(kSchedule.size()) - 1);

  static Needs needs();
  explicit Preloader(ClipRef self);

 private:
  void setUp();
  void drawScheduled();
  void releaseRoot();
  void finish();

  RootState* state_ = nullptr;  // the root state, whose cache it fills
  std::array<const Picture*, kSchedule.size()> pictures_{};
};

}  // namespace hideaway
