/*
 * Each SDL event becomes calls on the current stage, straight away for keys and activation, or
 * through the pointer tracker, which holds the touch point numbers, for the mouse and fingers.
 * Both kinds of position pass through the same view, so setView has to follow a resize before the
 * next event is handled. Events that mean nothing here are swallowed as handled; false comes back
 * only for a quit or for a Back key that closes the window.
 */
#include "app/input_map.h"

#include <algorithm>

namespace hideaway {

// handle takes Escape and Back out before calling this; here they would come out as Key::Other.
Key bookKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_SPACE: return Key::Space;
    case SDLK_m: return Key::M;
    default: return Key::Other;
  }
}

InputMap::InputMap(Stage& stage, const View& view, double pixelsPerPoint, bool backCloses)
    : stage_(&stage), pointers_(stage), view_(view), pixelsPerPoint_(pixelsPerPoint), backCloses_(backCloses) {}

Point InputMap::toStage(double windowX, double windowY) const {
  // The view works in drawable pixels, so window coordinates are scaled first: with
  // pixelsPerPoint_ 2, a click at (100, 50) goes in as (200, 100).
  return view_.toStage({windowX * pixelsPerPoint_, windowY * pixelsPerPoint_});
}

int InputMap::touchOf(SDL_TouchID device, SDL_FingerID finger) const {
  return pointers_.touchOf({device, finger});
}

bool InputMap::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      pointers_.mouseDown(toStage(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      // A mouse moving with no button held has no touch point to move, so hovering stops here.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !pointers_.mouseIsDown()) break;
      pointers_.mouseMove(toStage(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      pointers_.mouseUp(toStage(e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) fingerDown(e.tfinger);
      break;
    case SDL_FINGERMOTION:
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) fingerMove(e.tfinger);
      break;
    case SDL_FINGERUP:
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) fingerUp(e.tfinger);
      break;
    case SDL_WINDOWEVENT:
      window(e.window);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      setActive(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setActive(true);
      break;
    case SDL_KEYDOWN:
      // Holding a key down makes SDL send repeats; dropping them keeps one press to one key call.
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE) {
        if (backCloses_) return false;
        stage_->key(Key::Back);
      } else {
        stage_->key(bookKey(e.key.keysym.sym));
      }
      break;
    default:
      break;
  }
  return true;
}

Point InputMap::fingerAt(const SDL_TouchFingerEvent& f) const {
  // SDL gives finger positions as fractions of the window, so they are multiplied by the view's
  // size and not by pixelsPerPoint_: x 0.5 in a view 2048 wide is 1024.
  return view_.toStage({f.x * view_.width, f.y * view_.height});
}

void InputMap::fingerDown(const SDL_TouchFingerEvent& f) {
  pointers_.fingerDown({f.touchId, f.fingerId}, fingerAt(f));
}

void InputMap::fingerMove(const SDL_TouchFingerEvent& f) {
  pointers_.fingerMove({f.touchId, f.fingerId}, fingerAt(f));
}

void InputMap::fingerUp(const SDL_TouchFingerEvent& f) {
  pointers_.fingerUp({f.touchId, f.fingerId}, fingerAt(f));
}

void InputMap::window(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_LEAVE:
      pointers_.mouseLeave();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      setActive(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      setActive(true);
      break;
    default:
      break;
  }
}

void InputMap::setActive(bool on) {
  // One switch away can bring several events, such as focus lost and minimised; only a change of
  // state goes on, so the stage is told once.
  if (on == active_) return;
  active_ = on;
  if (on) return stage_->activate();
  // A pointer that is lost with the focus never sends its lift.
  pointers_.liftAll();
  // Comes after the lifts, so that the stage gets them before it is told to deactivate.
  stage_->deactivate();
}

}  // namespace hideaway
