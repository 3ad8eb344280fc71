#include "app/input_map.h"

#include <algorithm>

namespace hideaway {

namespace {
constexpr int kMouseTouch = 0;
}

InputMap::InputMap(Stage& stage, const View& view, double pixelsPerPoint, bool backCloses)
    : stage_(stage), view_(view), pixelsPerPoint_(pixelsPerPoint), backCloses_(backCloses) {}

Point InputMap::toStage(double windowX, double windowY) const {
  return view_.toStage({windowX * pixelsPerPoint_, windowY * pixelsPerPoint_});
}

int InputMap::touchOf(SDL_TouchID device, SDL_FingerID finger) const {
  for (const Finger& f : fingers_)
    if (f.device == device && f.finger == finger) return f.id;
  return -1;
}

bool InputMap::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (mouseDown_) stage_.touchEnd(kMouseTouch);
      mouseDown_ = true;
      stage_.touchBegin(kMouseTouch, toStage(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      stage_.touchMove(kMouseTouch, toStage(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (!mouseDown_) break;
      mouseDown_ = false;
      stage_.touchMove(kMouseTouch, toStage(e.button.x, e.button.y));
      stage_.touchEnd(kMouseTouch);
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
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE) {
        if (backCloses_) return false;
        stage_.key(Key::Back);
      } else {
        stage_.key(Key::Other);
      }
      break;
    default:
      break;
  }
  return true;
}

void InputMap::fingerDown(const SDL_TouchFingerEvent& f) {
  int id = touchOf(f.touchId, f.fingerId);
  Point p = view_.toStage({f.x * view_.width, f.y * view_.height});
  if (id >= 0) return stage_.touchMove(id, p);
  // The smallest free number from 1: ids stay small however many fingers come and go.
  id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& k) { return k.id == id; }))
    ++id;
  fingers_.push_back({f.touchId, f.fingerId, id});
  stage_.touchBegin(id, p);
}

void InputMap::fingerMove(const SDL_TouchFingerEvent& f) {
  int id = touchOf(f.touchId, f.fingerId);
  if (id >= 0) stage_.touchMove(id, view_.toStage({f.x * view_.width, f.y * view_.height}));
}

void InputMap::fingerUp(const SDL_TouchFingerEvent& f) {
  int id = touchOf(f.touchId, f.fingerId);
  if (id < 0) return;
  stage_.touchMove(id, view_.toStage({f.x * view_.width, f.y * view_.height}));
  stage_.touchEnd(id);
  std::erase_if(fingers_, [id](const Finger& k) { return k.id == id; });
}

void InputMap::window(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_LEAVE:
      if (mouseDown_) mouseDown_ = false, stage_.touchEnd(kMouseTouch);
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
  if (on == active_) return;
  active_ = on;
  if (on) return stage_.activate();
  // A pointer that is lost with the focus never sends its lift.
  liftAll();
  stage_.deactivate();
}

void InputMap::liftAll() {
  if (mouseDown_) mouseDown_ = false, stage_.touchEnd(kMouseTouch);
  for (const Finger& f : fingers_) stage_.touchEnd(f.id);
  fingers_.clear();
}

}  // namespace hideaway
