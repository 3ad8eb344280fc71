/*
 * Turns mouse and finger events into touch calls on the stage, remembering which points are down.
 * Moves and lifts of a pointer that is not down are dropped, and a lift forgets its point, so that
 * none is ended twice.
 */
#include "app/pointers.h"

#include <algorithm>

namespace hideaway {

void Pointers::mouseDown(Point p) {
  if (mouseDown_) stage_->touchEnd(kMouse);
  mouseDown_ = true;
  stage_->touchBegin(kMouse, p);
}

void Pointers::mouseMove(Point p) {
  if (mouseDown_) stage_->touchMove(kMouse, p);
}

void Pointers::mouseUp(Point p) {
  if (!mouseDown_) return;
  mouseDown_ = false;
  stage_->touchMove(kMouse, p);
  stage_->touchEnd(kMouse);
}

void Pointers::mouseLeave() {
  if (mouseDown_) mouseDown_ = false, stage_->touchEnd(kMouse);
}

int Pointers::touchOf(Finger f) const {
  for (const auto& [finger, id] : fingers_)
    if (finger == f) return id;
  return -1;
}

void Pointers::fingerDown(Finger f, Point p) {
  int id = touchOf(f);
  // A second press of a finger already down counts as a move, so a finger never holds two ids.
  if (id >= 0) return stage_->touchMove(id, p);
  id = 1;
  // With ids 1 and 3 taken, 1 is refused and 2 is free, so the new finger gets 2.
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& k) { return k.second == id; }))
    ++id;
  fingers_.push_back({f, id});
  stage_->touchBegin(id, p);
}

void Pointers::fingerMove(Finger f, Point p) {
  int id = touchOf(f);
  if (id >= 0) stage_->touchMove(id, p);
}

void Pointers::fingerUp(Finger f, Point p) {
  int id = touchOf(f);
  if (id < 0) return;
  stage_->touchMove(id, p);
  stage_->touchEnd(id);
  std::erase_if(fingers_, [id](const auto& k) { return k.second == id; });
}

void Pointers::liftAll() {
  mouseLeave();
  for (const auto& [finger, id] : fingers_) stage_->touchEnd(id);
  fingers_.clear();
}

}  // namespace hideaway
