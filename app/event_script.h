#pragma once
// --events FILE: real SDL events queued at given ticks, for tests of the whole program. When
// the stage has run a line's tick count, the line's events are pushed into SDL's own queue, so
// they take the same path as a real mouse, finger or key.
//
// The format. One event a line, and every line starts with its tick: a whole number from 0
// (the state before the first tick) to 10^15, then the event's words. The words are split at blanks
// as the runner's are (app/script_syntax.h: numbers as strtod reads them, finite; a '\r' and
// all after it is dropped); a blank line, or one whose first word starts with #, is a comment.
// Lines need not come in tick order: the events of one tick are pushed in the file's order,
// those of earlier ticks first. The events:
//
//   TICK mouse down|move|up X Y       the left button; X Y in window coordinates (points, not
//                                     drawable pixels), whole numbers after truncation
//   TICK finger down|move|up N X Y    touch finger N (several may be down at once), X Y in
//                                     window coordinates, sent as fractions of the window
//   TICK press PATH                   mouse down and up on the centre of PATH, a dotted path as
//                                     the runner's (as its press does); a path the book does
//                                     not hold then is skipped with one warning line
//   TICK key back|escape|other|fullscreen  a key press: the device's Back, Escape, any other
//                                     key, F11 (the window full screen or back)
//   TICK key left|right|space|m|f     the arrow keys, space, M (the book's keys), F (as F11)
//   TICK resize W H                   the window resized to W x H window coordinates, through
//                                     SDL as a window manager does
//   TICK window leave|focus-lost|focus-gained
//   TICK app background|foreground
//   TICK shot FILE.png                the frame the window shows after that tick, with every
//                                     picture drawn, as a PNG (FILE relative to the current
//                                     folder); drawn before that tick's other events arrive
//   TICK quit                         close the window
//
// X, Y and N are at most 10^6 either way. A line that is not understood stops the load with one
// error naming the file and the line: "FILE: line 3: a line starts with a tick count".
// Example, the forward arrow pressed once the book is laid out, then the frame:
//
//   120 press forward.butt
//   300 shot turned.png
//   301 quit

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "app/view.h"
#include "runtime/runtime.h"

namespace hideaway {

// What a line does when its tick comes.
struct EventContext {
  Stage& stage;
  const View& view;
  Uint32 windowId;
  double pointsPerPixel;
  int line;
  std::vector<std::string>& shots;
  std::vector<std::string>& warnings;
};

struct ScriptedEvent {
  long tick = 0;
  int line = 0;
  std::function<void(EventContext&)> push;
};

class EventScript {
 public:
  // Reads and checks the file; false with `error` naming the line when it is not understood.
  bool load(const std::string& path, std::string& error);
  // Parses one line ("30 mouse down 10 20"); false with `error` when it is not understood.
  bool add(int line, const std::string& text, std::string& error);

  // Pushes the events due once the stage has run `tick` ticks into SDL's queue and returns the
  // shots due then. `pointsPerPixel` turns drawable pixels into window coordinates. A press on
  // a path the book does not hold is skipped with a message in `warnings`.
  std::vector<std::string> due(long tick, Stage& stage, const View& view, Uint32 windowId,
                               double pointsPerPixel, std::vector<std::string>& warnings);
  bool done() const { return next_ >= events_.size(); }

 private:
  std::vector<ScriptedEvent> events_;  // in tick order
  std::size_t next_ = 0;
};

}  // namespace hideaway
