#pragma once
// The mouse and fingers as the stage's touch points, shared by the window's input map and the
// web page (no SDL): the mouse's left button is touch point 0; each finger down takes the
// smallest free number from 1, so ids stay small however many fingers come and go. A press
// while the mouse is down lifts it first; a lift moves the point to where it lifted, then ends
// it; a mouse that leaves lifts; lost focus lifts every point.

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/runtime.h"

namespace hideaway {

class Pointers {
 public:
  static constexpr int kMouse = 0;
  // A finger by its device and its number there.
  using Finger = std::pair<std::int64_t, std::int64_t>;

  explicit Pointers(Stage& stage) : stage_(&stage) {}
  // The points go to `stage` from now on (a reloaded book's, which has them down already).
  void setStage(Stage& stage) { stage_ = &stage; }

  void mouseDown(Point p);
  void mouseMove(Point p);  // only while down
  void mouseUp(Point p);
  void mouseLeave();
  void fingerDown(Finger f, Point p);
  void fingerMove(Finger f, Point p);
  void fingerUp(Finger f, Point p);
  void liftAll();

  // The touch point of a finger that is down, or -1.
  int touchOf(Finger f) const;
  bool mouseIsDown() const { return mouseDown_; }

 private:
  Stage* stage_;
  bool mouseDown_ = false;
  std::vector<std::pair<Finger, int>> fingers_;
};

}  // namespace hideaway
