#pragma once
// SDL's input and lifecycle events turned into stage calls, one event at a time:
//   mouse (left button)           touch point 0: down, move while down, up
//   fingers                       touch points 1, 2, ... one per finger while it is down
//   pointer leaves the window     the mouse's touch point lifts
//   focus lost / background       deactivate (once; lifts every touch point too)
//   focus gained / foreground     activate (once)
//   Escape, Android Back          Key::Back (where the book takes Back), else the window
//                                 closes
//   left, right, space, M         Key::Left, Key::Right, Key::Space, Key::M (the book presses
//                                 its arrows, the page's speaker, the sound button); any other
//                                 key Key::Other
//   quit                          the window closes
// Mouse events that SDL makes up from fingers are dropped, and so are fingers made up from
// the mouse, so that nothing counts twice.

#include <SDL.h>

#include <vector>

#include "app/pointers.h"
#include "app/view.h"
#include "runtime/runtime.h"

namespace hideaway {

// The book's key for an SDL key that is not Back.
Key bookKey(SDL_Keycode key);

class InputMap {
 public:
  // `pixelsPerPoint`: drawable pixels per window coordinate (above 1 on high-density screens).
  // `backCloses`: Back is the platform's, closing the book (a desktop), rather than a key the
  // book's handlers take (ARM).
  InputMap(Stage& stage, const View& view, double pixelsPerPoint = 1, bool backCloses = false);

  // The window was resized: where the stage now stands in it.
  void setView(const View& view, double pixelsPerPoint) {
    view_ = view;
    pixelsPerPoint_ = pixelsPerPoint;
  }
  // Events go to `stage` from now on (a reloaded book's, given the same input), with the
  // pointers and the focus as they stand.
  void setStage(Stage& stage) {
    stage_ = &stage;
    pointers_.setStage(stage);
  }
  // Handles one event; false when it asks the window to close.
  bool handle(const SDL_Event& e);
  // A point in window coordinates, in stage coordinates.
  Point toStage(double windowX, double windowY) const;
  // The stage touch point of a finger that is down, or -1.
  int touchOf(SDL_TouchID device, SDL_FingerID finger) const;
  bool active() const { return active_; }

 private:
  Point fingerAt(const SDL_TouchFingerEvent& f) const;
  void fingerDown(const SDL_TouchFingerEvent& f);
  void fingerMove(const SDL_TouchFingerEvent& f);
  void fingerUp(const SDL_TouchFingerEvent& f);
  void window(const SDL_WindowEvent& w);
  void setActive(bool on);

  Stage* stage_;
  Pointers pointers_;  // the touch points' rules, shared with the web page
  View view_;
  double pixelsPerPoint_;
  bool backCloses_;
  bool active_ = true;  // a window opens active
};

}  // namespace hideaway
