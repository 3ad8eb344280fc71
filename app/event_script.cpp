/*
 * Turns the lines of an event script into closures and runs them as their ticks come. add() splits
 * a line, finds its command in a table and lets that command's parser check the words, so a bad
 * word is refused at load. The parser leaves a closure holding the values it read; what depends on
 * the window or the stage is worked out only when due() runs it with an EventContext. Events sit
 * sorted by tick and due() moves a cursor over them, so lines should be added before the first
 * due(): an insert behind the cursor would shift an event already run back under it.
 */
#include "app/event_script.h"

#include <algorithm>
#include <fstream>

#include "app/clip_query.h"
#include "app/script_syntax.h"

namespace hideaway {

namespace {
// Fingers of the script come from one made-up touch device.
constexpr SDL_TouchID kScriptTouchDevice = 7;
// Window coordinates and finger numbers stay well inside what SDL's events hold.
constexpr double kMaxCoordinate = 1e6;

using Push = std::function<void(EventContext&)>;
// Reads a command's words into what it does at its tick; false with the words' error.
using Parse = bool (*)(ScriptArgs&, Push&);

// Coordinates are cut towards zero, 10.9 to 10. `which` is 0 and not SDL_TOUCH_MOUSEID, the mark
// of mouse events that SDL makes from touches.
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

// SDL copies the event into its queue, so the caller's local one may go as soon as this returns.
void push(SDL_Event e) {
  e.common.timestamp = SDL_GetTicks();
  SDL_PushEvent(&e);
}

// `from` is the index of X, and Y is the word after it. The limit is checked here so that the
// later conversions to int cannot overflow.
bool coordinates(ScriptArgs& a, std::size_t from, double& x, double& y) {
  return a.number(from, x, -kMaxCoordinate, kMaxCoordinate) &&
         a.number(from + 1, y, -kMaxCoordinate, kMaxCoordinate);
}

bool mouse(ScriptArgs& a, Push& out) {
  int kind;
  double x, y;
  if (!a.choice(0, {"down", "move", "up"}, kind) || !coordinates(a, 1, x, y)) return false;
  // The values are captured by copy, since the closure runs long after the words are gone.
  out = [kind, x, y](EventContext& c) {
    if (kind == 1) {
      SDL_Event e{};
      e.type = SDL_MOUSEMOTION;
      e.motion.windowID = c.windowId;
      // The left button is reported as held, so the motion reads as a drag.
      e.motion.state = SDL_BUTTON_LMASK;
      e.motion.x = int(x);
      e.motion.y = int(y);
      push(e);
    } else {
      push(mouseButton(kind == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, c.windowId, x, y));
    }
  };
  return true;
}

bool finger(ScriptArgs& a, Push& out) {
  int kind;
  double n, x, y;
  if (!a.choice(0, {"down", "move", "up"}, kind) || !a.number(1, n, -kMaxCoordinate, kMaxCoordinate) ||
      !coordinates(a, 2, x, y))
    return false;
  out = [kind, n, x, y](EventContext& c) {
    SDL_Event e{};
    e.type = kind == 0 ? SDL_FINGERDOWN : kind == 2 ? SDL_FINGERUP : SDL_FINGERMOTION;
    e.tfinger.touchId = kScriptTouchDevice;
    // The number is cut to a whole one, so 2 and 2.7 are the same finger.
    e.tfinger.fingerId = SDL_FingerID(n);
    e.tfinger.windowID = c.windowId;
    // Fingers come in window fractions, as a touch screen reports them.
    double pw = c.view.width * c.pointsPerPixel, ph = c.view.height * c.pointsPerPixel;
    // For example, a view 1600 pixels wide at 0.5 points a pixel is 800 points wide, and x = 200
    // is sent as 0.25.
    e.tfinger.x = float(x / pw);
    e.tfinger.y = float(y / ph);
    e.tfinger.pressure = 1;
    push(e);
  };
  return true;
}

// The path is only stored here and is looked up when the tick comes, because the clips on the
// stage then decide what it names. A path that fails to resolve costs a warning, and the script
// goes on.
bool press(ScriptArgs& a, Push& out) {
  out = [path = a[0]](EventContext& c) {
    std::string why;
    ClipRef clip = resolvePath(c.stage, path, why);
    if (!clip) {
      c.warnings.push_back("line " + std::to_string(c.line) + ": press skipped, " + why);
      return;
    }
    // The point goes from stage coordinates to drawable pixels, then to window coordinates: pixel
    // 300 at 0.5 points a pixel is 150.
    Point p = c.view.toWindow(c.stage.pressPoint(clip));
    double x = p.x * c.pointsPerPixel, y = p.y * c.pointsPerPixel;
    push(mouseButton(SDL_MOUSEBUTTONDOWN, c.windowId, x, y));
    push(mouseButton(SDL_MOUSEBUTTONUP, c.windowId, x, y));
  };
  return true;
}

// `kind` is the position of the word in the list and indexes `keys` below, so both must keep the
// same order: "left" is 4, and keys[4] is SDLK_LEFT. Only the key's press is sent, with no release
// after it.
bool key(ScriptArgs& a, Push& out) {
  int kind;
  if (!a.choice(0, {"back", "escape", "other", "fullscreen", "left", "right", "space", "m", "f"},
                kind))
    return false;
  out = [kind](EventContext& c) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = c.windowId;
    e.key.state = SDL_PRESSED;
    constexpr SDL_Keycode keys[] = {SDLK_AC_BACK, SDLK_ESCAPE, SDLK_a,     SDLK_F11, SDLK_LEFT,
                                    SDLK_RIGHT,   SDLK_SPACE,  SDLK_m, SDLK_f};
    e.key.keysym.sym = keys[kind];
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    push(e);
  };
  return true;
}

bool window(ScriptArgs& a, Push& out) {
  int kind;
  if (!a.choice(0, {"leave", "focus-lost", "focus-gained"}, kind)) return false;
  // Only the event is queued; the window's real focus and the pointer stay as they are.
  out = [kind](EventContext& c) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = c.windowId;
    e.window.event = kind == 0   ? SDL_WINDOWEVENT_LEAVE
                     : kind == 1 ? SDL_WINDOWEVENT_FOCUS_LOST
                                 : SDL_WINDOWEVENT_FOCUS_GAINED;
    push(e);
  };
  return true;
}

// The window's size changed as a window manager changes it: through SDL, which then sends
// the window's own size events.
bool resize(ScriptArgs& a, Push& out) {
  double w, h;
  // The lower bound of 1 keeps a size from being cut to 0.
  if (!a.number(0, w, 1, 16384) || !a.number(1, h, 1, 16384)) return false;
  out = [w, h](EventContext& c) {
    // A window that no longer exists gives null, and the line then does nothing.
    if (SDL_Window* window = SDL_GetWindowFromID(c.windowId)) SDL_SetWindowSize(window, int(w), int(h));
  };
  return true;
}

bool app(ScriptArgs& a, Push& out) {
  int kind;
  if (!a.choice(0, {"background", "foreground"}, kind)) return false;
  out = [kind](EventContext&) {
    SDL_Event e{};
    e.type = kind == 0 ? SDL_APP_DIDENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    push(e);
  };
  return true;
}

// Nothing is queued in SDL: the name goes into the list that due() returns, and drawing the frame
// is left to its caller.
bool shot(ScriptArgs& a, Push& out) {
  out = [file = a[0]](EventContext& c) { c.shots.push_back(file); };
  return true;
}

bool quit(ScriptArgs&, Push& out) {
  out = [](EventContext&) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
  };
  return true;
}

// Built on the first call and kept, so a pointer to an entry stays good. Parsers read their words
// by index, so the counts must agree with them: finger reads indexes 0 to 3 and has 4.
const std::vector<ScriptCommand<Parse>>& commands() {
  static const std::vector<ScriptCommand<Parse>> table = {
      {"mouse", "mouse down|move|up X Y", 3, 3, mouse},
      {"finger", "finger down|move|up N X Y", 4, 4, finger},
      {"press", "press PATH", 1, 1, press},
      {"key", "key back|escape|other|fullscreen|left|right|space|m|f", 1, 1, key},
      {"resize", "resize W H", 2, 2, resize},
      {"window", "window leave|focus-lost|focus-gained", 1, 1, window},
      {"app", "app background|foreground", 1, 1, app},
      {"shot", "shot FILE.png", 1, 1, shot},
      {"quit", "quit", 0, 0, quit},
  };
  return table;
}
}  // namespace

bool EventScript::add(int line, const std::string& text, std::string& error) {
  std::vector<std::string> w = scriptWords(text);
  if (w.empty()) return true;
  const std::string where = "line " + std::to_string(line) + ": ";
  double tick;
  // The range is tested before the conversion to long, which is undefined for a value that does
  // not fit. The last test then refuses fractions: 2.5 is not 2.
  if (!scriptNumber(w[0], tick) || tick < 0 || tick > 1e15 || tick != long(tick)) {
    error = where + "a line starts with a tick count";
    return false;
  }
  w.erase(w.begin());
  if (w.empty()) {
    error = where + "an event must follow the tick";
    return false;
  }
  std::vector<std::string> words;
  std::string why;
  const ScriptCommand<Parse>* command = findCommand(commands(), w, words, why, "TICK ", "event");
  if (!command) {
    error = where + why;
    return false;
  }
  ScriptArgs args(std::string(command->name), std::move(words));
  ScriptedEvent e{long(tick), line, {}};
  // The parser runs now and fills e.push; the closure it leaves runs only in due().
  if (!command->run(args, e.push)) {
    error = where + args.error();
    return false;
  }
  // Stable: events of one tick keep the file's order.
  auto at = std::upper_bound(events_.begin(), events_.end(), e.tick,
                             [](long t, const ScriptedEvent& x) { return t < x.tick; });
  // With ticks 5, 5, 9 in the list, a new 5 goes in at index 2, after its equals.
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
  for (std::string line, fault; readScriptLine(in, line, fault);) {
    // A faulty line is not counted yet, hence n + 1 here, while add() gets the number already
    // raised.
    if (!fault.empty()) {
      error = path + ": line " + std::to_string(n + 1) + ": " + fault;
      return false;
    }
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
  // `<=` also catches events of ticks that were passed over: with events at 3, 5 and 9, due(5)
  // runs the first two and leaves the cursor on 9.
  for (; next_ < events_.size() && events_[next_].tick <= tick; ++next_) {
    EventContext c{stage, view, windowId, pointsPerPixel, events_[next_].line, shots, warnings};
    events_[next_].push(c);
  }
  return shots;
}

}  // namespace hideaway
