#pragma once
// Events that behaviours handle: input on clips, keys and the application's lifecycle.

#include "runtime/clip_ref.h"

namespace hideaway {

enum class InputKind {
  TouchBegin,  // a touch point went down on the target
  TouchEnd,    // a touch point lifted over the target
  TouchOut,    // a touch point left the target, or lifted while over it
  Press,       // the primary touch point went down on the target
  Tap,         // the primary touch point went down and up on the same target
};

struct InputEvent {
  InputKind kind = InputKind::TouchBegin;
  int touchId = 0;
  ClipRef target;   // the clip the event happened on
  ClipRef current;  // the clip whose listener runs (target or an ancestor)
  Point stage;      // the touch point in stage coordinates
};

// Back is the device's Back key (Escape on a desktop); the arrows, space and M are a desktop
// keyboard's, which the book may map to its controls; every other key is Other.
enum class Key { Back, Other, Left, Right, Space, M };

struct KeyEvent {
  Key key = Key::Other;
};

enum class AppEvent { Activate, Deactivate, Key };

// One input call on the stage from outside it, as a recorder sees it (Stage::watchInput).
struct InputCall {
  enum class Kind { TouchBegin, TouchMove, TouchEnd, Key, Activate, Deactivate };
  Kind kind = Kind::TouchBegin;
  int id = 0;      // the touch point (touches)
  Point at;        // stage coordinates (touch begin and move)
  Key key = Key::Other;  // keys
};

}  // namespace hideaway
