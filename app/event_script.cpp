#include "app/event_script.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/clip_query.h"

namespace hideaway {

namespace {
// Fingers of the script come from one made-up touch device.
constexpr SDL_TouchID kScriptTouchDevice = 7;

bool number(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && *end == '\0';
}

// The commands and their argument counts (after the command word).
bool shapeOk(const std::vector<std::string>& w, std::string& error) {
  const std::string& c = w[0];
  auto args = [&](std::size_t n, const char* form) {
    if (w.size() == n + 1) return true;
    error = std::string("expected: TICK ") + form;
    return false;
  };
  auto oneOf = [&](const std::string& v, std::initializer_list<const char*> ok) {
    for (const char* o : ok)
      if (v == o) return true;
    error = "'" + v + "' is not one of the " + c + " kinds";
    return false;
  };
  auto numbers = [&](std::size_t from) {
    double v;
    for (std::size_t i = from; i < w.size(); ++i)
      if (!number(w[i], v)) return error = "'" + w[i] + "' is not a number", false;
    return true;
  };
  if (c == "mouse") return args(3, "mouse down|move|up X Y") && oneOf(w[1], {"down", "move", "up"}) && numbers(2);
  if (c == "finger") return args(4, "finger down|move|up N X Y") && oneOf(w[1], {"down", "move", "up"}) && numbers(2);
  if (c == "press") return args(1, "press PATH");
  if (c == "key") return args(1, "key back|escape|other") && oneOf(w[1], {"back", "escape", "other"});
  if (c == "window") return args(1, "window leave|focus-lost|focus-gained") && oneOf(w[1], {"leave", "focus-lost", "focus-gained"});
  if (c == "app") return args(1, "app background|foreground") && oneOf(w[1], {"background", "foreground"});
  if (c == "shot") return args(1, "shot FILE.png");
  if (c == "quit") return args(0, "quit");
  error = "unknown event '" + c + "'";
  return false;
}

SDL_Event mouseButton(Uint32 type, Uint32 window, double x, double y) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = window;
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = int(x);
  e.button.y = int(y);
  return e;
}

void push(SDL_Event e) {
  e.common.timestamp = SDL_GetTicks();
  SDL_PushEvent(&e);
}
}  // namespace

bool EventScript::add(int line, const std::string& text, std::string& error) {
  std::istringstream in(text.substr(0, text.find('\r')));
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  if (w.empty() || w[0][0] == '#') return true;
  double tick;
  if (!number(w[0], tick) || tick < 0 || tick != long(tick)) {
    error = "line " + std::to_string(line) + ": a line starts with a tick count";
    return false;
  }
  w.erase(w.begin());
  if (w.empty()) {
    error = "line " + std::to_string(line) + ": an event must follow the tick";
    return false;
  }
  std::string why;
  if (!shapeOk(w, why)) {
    error = "line " + std::to_string(line) + ": " + why;
    return false;
  }
  ScriptedEvent e{long(tick), line, std::move(w)};
  // Stable: events of one tick keep the file's order.
  auto at = std::upper_bound(events_.begin(), events_.end(), e.tick,
                             [](long t, const ScriptedEvent& x) { return t < x.tick; });
  events_.insert(at, std::move(e));
  return true;
}

bool EventScript::load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    if (!add(++n, line, error)) {
      error = path + ": " + error;
      return false;
    }
  }
  return true;
}

std::vector<std::string> EventScript::due(long tick, Stage& stage, const View& view,
                                          Uint32 windowId, double pointsPerPixel,
                                          std::vector<std::string>& warnings) {
  std::vector<std::string> shots;
  for (; next_ < events_.size() && events_[next_].tick <= tick; ++next_) {
    const std::vector<std::string>& w = events_[next_].words;
    const std::string& c = w[0];
    auto num = [&](std::size_t i) { return std::strtod(w[i].c_str(), nullptr); };
    SDL_Event e{};
    if (c == "mouse") {
      Uint32 type = w[1] == "down" ? SDL_MOUSEBUTTONDOWN
                    : w[1] == "up" ? SDL_MOUSEBUTTONUP
                                   : SDL_MOUSEMOTION;
      if (type == SDL_MOUSEMOTION) {
        e.type = type;
        e.motion.windowID = windowId;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = int(num(2));
        e.motion.y = int(num(3));
        push(e);
      } else {
        push(mouseButton(type, windowId, num(2), num(3)));
      }
    } else if (c == "finger") {
      e.type = w[1] == "down" ? SDL_FINGERDOWN : w[1] == "up" ? SDL_FINGERUP : SDL_FINGERMOTION;
      e.tfinger.touchId = kScriptTouchDevice;
      e.tfinger.fingerId = SDL_FingerID(num(2));
      e.tfinger.windowID = windowId;
      // Fingers come in window fractions, as a touch screen reports them.
      double pw = view.width * pointsPerPixel, ph = view.height * pointsPerPixel;
      e.tfinger.x = float(num(3) / pw);
      e.tfinger.y = float(num(4) / ph);
      e.tfinger.pressure = 1;
      push(e);
    } else if (c == "press") {
      std::string why;
      ClipRef clip = resolvePath(stage, w[1], why);
      if (!clip) {
        warnings.push_back("line " + std::to_string(events_[next_].line) + ": press skipped, " + why);
        continue;
      }
      Point p = view.toWindow(stage.pressPoint(clip));
      push(mouseButton(SDL_MOUSEBUTTONDOWN, windowId, p.x * pointsPerPixel, p.y * pointsPerPixel));
      push(mouseButton(SDL_MOUSEBUTTONUP, windowId, p.x * pointsPerPixel, p.y * pointsPerPixel));
    } else if (c == "key") {
      e.type = SDL_KEYDOWN;
      e.key.windowID = windowId;
      e.key.state = SDL_PRESSED;
      e.key.keysym.sym = w[1] == "back" ? SDLK_AC_BACK : w[1] == "escape" ? SDLK_ESCAPE : SDLK_a;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
      push(e);
    } else if (c == "window") {
      e.type = SDL_WINDOWEVENT;
      e.window.windowID = windowId;
      e.window.event = w[1] == "leave"        ? SDL_WINDOWEVENT_LEAVE
                       : w[1] == "focus-lost" ? SDL_WINDOWEVENT_FOCUS_LOST
                                              : SDL_WINDOWEVENT_FOCUS_GAINED;
      push(e);
    } else if (c == "app") {
      e.type = w[1] == "background" ? SDL_APP_DIDENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
      push(e);
    } else if (c == "shot") {
      shots.push_back(w[1]);
    } else if (c == "quit") {
      e.type = SDL_QUIT;
      push(e);
    }
  }
  return shots;
}

}  // namespace hideaway
