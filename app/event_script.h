#pragma once
// --events FILE: real SDL events queued at given ticks, for tests of the whole program. When
// the stage has run a line's tick count, the line's events are pushed into SDL's own queue, so
// they take the same path as a real mouse, finger or key. One line each:
//
//   TICK mouse down|move|up X Y       the left button, X Y in window coordinates
//   TICK finger down|move|up N X Y    finger N (several may be down at once)
//   TICK press PATH                   mouse down and up on the centre of PATH (as the runner's press)
//   TICK key back|escape|other|fullscreen  a key press (fullscreen: F11)
//   TICK resize W H                   the window resized to W x H window coordinates
//   TICK window leave|focus-lost|focus-gained
//   TICK app background|foreground
//   TICK shot FILE.png                the frame the window shows after that tick, as a PNG
//   TICK quit                         close the window
//
// Lines starting with # are comments. Ticks count from 0, the state before the first tick.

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
