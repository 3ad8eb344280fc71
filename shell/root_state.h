#pragma once
// The root state: the fields of the root clip that several subsystems read and write. The
// root's behaviour holds the one instance and shows each field to the runner under the name
// in the comment; any behaviour reaches it typed with rootState(stage()).
//
// This is the one header of a behaviour folder that other behaviour folders may include.

#include "runtime/bitmap_cache.h"
#include "runtime/stage.h"

namespace hideaway {

struct RootState {
  // Screen metrics of start-up (design units unless said otherwise).
  double screenWidth = 0, screenHeight = 0;      // larger and smaller side, device pixels
  double originalWidth = 0, originalHeight = 0;  // the stage's design size
  double diffy = 0;                              // design units per device pixel
  double convertedWidth = 0;                     // the screen's width in design units
  double farLeft = 0, farRight = 0;              // stage x of the visible edges

  // Device class flags ("ipad", "iphone5", "ipod"): exactly one is 1 after start-up.
  int ipad = 0, iphone5 = 0, ipod = 0;

  int muteAll = 0;          // "muteAll": 1 while the sound button has muted the fields
  BitmapCache cachedData;   // "cachedData": pictures drawn once by name

  // Page stops (kept in step by the stop handlers).
  int setNow = 1;           // "setNow": the current stop, 1..10
  int blopper = 3;          // "blopper": the sound bank frame of the stop's narration
  int goX = 0;              // "goX": the strip's target x
  double newx = 1;          // "newx": the target at the last turn; starts right of oldx,
  double oldx = 0;          // "oldx": so the pair has a direction before any turn
  int divvy = 15;           // "divvy": slice width of the scenery trackers

  // "readMode": how the book is read, chosen on the title page (reading/): 0 the reader
  // presses the speaker (the default, the book as it always was), 1 each page read on
  // arrival, 2 read and turned by itself. It starts as the book kept it (kKeptReadMode).
  int readMode = 0;
};

// The name under which the book keeps its reading mode between runs (Stage::memory); the
// runner's and the window's --mode set it too.
inline constexpr const char* kKeptReadMode = "readMode";
inline constexpr int kReadModes = 3;

// A behaviour that holds the root state; the root's behaviour is one.
class RootStateHolder {
 public:
  virtual ~RootStateHolder() = default;
  RootState& rootState() { return state_; }

 protected:
  RootState state_;
};

// The root state of the book on `stage`, or null when its root holds none (a test's own root).
inline RootState* rootState(Stage& stage) {
  RootStateHolder* holder = stage.root().as<RootStateHolder>();
  return holder ? &holder->rootState() : nullptr;
}

}  // namespace hideaway
