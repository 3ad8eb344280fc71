#pragma once
// The world strip cam1.cam2 (characternestMenu_41), which holds the whole house and its cast.
// At start it plays its frames 1..55 once: the world is silent for 50 frames and fades in, and
// the animations that belong to far stops are stopped as the strip's timeline brings them in,
// so they stand still until the reader first reaches stop 5, 6 or 9 (the page stops play them).
//
//   frame 1          the strip's sound transform: volume 0
//   frame 29         stop door.door.head and door.door.head.head          (stop 5 plays them)
//   frame 31         stop closet.newspaper.newspaper, closet.newspaper.monster and
//                    closet.newspaper.monster.head                        (stop 6)
//   frame 37         stop fireplace.monster.eye1 and fireplace.monster.eye2 (stop 9)
//   frames 51..54    volume 0.2, 0.4, 0.6, 0.8
//   frame 55         volume 1; stop
//
// The strip's transform scales every sound in the world (talk clips, sound fields); the sound
// bank lies outside it. Only the volume is set: the pan stays as it is.

#include <array>
#include <string_view>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

class WorldStrip : public Behaviour {
 public:
  static constexpr int kFadeFirst = 51;
  static constexpr int kLast = 55;
  static constexpr std::array<double, 4> kFade = {0.2, 0.4, 0.6, 0.8};  // frames 51..54
  static constexpr std::array<std::string_view, 2> kDoorHeads = {"door.door.head",
                                                                 "door.door.head.head"};
  static constexpr std::array<std::string_view, 3> kChair = {
      "closet.newspaper.newspaper", "closet.newspaper.monster", "closet.newspaper.monster.head"};
  static constexpr std::array<std::string_view, 2> kEyes = {"fireplace.monster.eye1",
                                                            "fireplace.monster.eye2"};
  static Needs needs();
  explicit WorldStrip(ClipRef self);

 private:
  void setVolume(double v);
  template <std::size_t N>
  void stopAll(const std::array<std::string_view, N>& paths);
};

}  // namespace hideaway
