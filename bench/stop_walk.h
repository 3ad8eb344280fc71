#pragma once
// Takes the book in the window to a stop as a reader would: waits for the start-up to lay the
// book out, presses the forward arrow while the camera stands still, and says when the camera
// has settled at the stop. The window benchmarks call it from their loop's watch on every pass.
#include <cmath>
#include <string>

#include "app/front_end.h"
#include "runtime/runtime.h"
#include "shell/root_state.h"

namespace hideaway {

class StopWalk {
 public:
  enum class Step { Walking, Settled, Failed };

  explicit StopWalk(int stop) : stop_(stop) {}

  Step step(Stage& stage) {
    if (!stage.fault().empty()) return fail("the book stopped: " + stage.fault());
    if (wallSeconds() - begun_ > kGiveUpSeconds) return fail("the book did not settle at the stop");
    RootState* state = rootState(stage);
    ClipRef strip = stage.root().path("cam1.cam2");
    if (stage.root().frame() < kLayoutFrame || !state || !strip) return Step::Walking;
    if (std::abs(state->goX - strip.x()) >= kStill) return stillSince_ = -1, Step::Walking;
    if (stillSince_ < 0) stillSince_ = stage.ticks();
    if (stage.ticks() - stillSince_ < kSettleTicks) return Step::Walking;
    if (state->setNow > stop_) return fail("the forward arrow went past the stop");
    if (state->setNow == stop_) return Step::Settled;
    // A press while the arrow is still coming in does nothing: pressed again a second later.
    if (pressedAt_ >= 0 && stage.ticks() - pressedAt_ < 24) return Step::Walking;
    if (ClipRef forward = stage.root().path("forward.butt")) {
      const int goal = state->goX;
      pressClip(stage, forward);
      pressedAt_ = stage.ticks();
      if (state->goX != goal) stillSince_ = -1;
    }
    return Step::Walking;
  }

  const std::string& error() const { return error_; }

 private:
  static constexpr int kLayoutFrame = 15;        // the root's frame once the book is laid out
  static constexpr int kSettleTicks = 48;        // after the camera stops: entrances end, pictures arrive
  static constexpr double kStill = 0.5;          // the strip this close to its goal: under a pixel
  static constexpr double kGiveUpSeconds = 120;  // a book that never settles

  Step fail(std::string why) {
    error_ = std::move(why);
    return Step::Failed;
  }

  int stop_;
  long stillSince_ = -1;  // the tick from which the camera has stood still
  long pressedAt_ = -1;
  double begun_ = wallSeconds();
  std::string error_;
};

}  // namespace hideaway
