#pragma once
// The reading modes (kind "readingModes", on the root's `modes` clip, which holds the three
// mode buttons `myself`, `toMe` and `auto`).
//
//   frame 1        bind the controls; show the root's readMode (the mode the book kept) as
//                  chosen; offer "continue" (`resume`) for the stop the book kept (BookMemory
//                  "stop", from 2 to the last); stop
//   a mode button  that mode: root readMode, the button on its "chosen" look, the others on 1
//   continue       the forward arrow pressed, as often as it takes to reach the kept stop,
//                  once the finger that pressed continue is up
//   keys           left and right the back and forward arrows, space the page's speaker, M
//                  the sound button: each pressed as a finger would (reader_press.h)
//   every tick     the buttons and the offer move with the followed layer; the place and the
//                  mode are kept as they change; then the mode's own presses (mode_steps.cpp):
//     to me        once a page's reader has arrived, the camera has settled and no page is
//                  being read, its speaker is pressed, once for each arrival (not when the
//                  reader has started that page's reading)
//     auto         the same, and once that page's reading has ended (or at a stop with none)
//                  and `pauseTicks` have passed, the forward arrow; never past the last stop
//   A reader's press anywhere starts that wait again, and while a finger is down the modes do
//   nothing; the wait starts again once it lifts. While the continue offer shows on the
//   title page auto-play waits there, until a mode button or continue is pressed.

#include <memory>

#include "reading/reading_def.h"
#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

struct RootState;

class ReadingModes : public Behaviour {
 public:
  static Needs needs(const ReadingDef& def);
  ReadingModes(ClipRef self, std::shared_ptr<const ReadingDef> def);

  void choose(ReadMode mode);
  ReadMode mode() const { return mode_; }

 private:
  // Set-up and the reader's own controls (reading_modes.cpp).
  void setUp();
  void offerResume();
  void pressMode(const InputEvent& e);
  void pressContinue(const InputEvent& e);
  void anyPress(const InputEvent& e);
  void onKey(const KeyEvent& e);
  void follow();
  void keep();
  // The mode's own presses (mode_steps.cpp).
  void step();
  void arrive(int stop);
  bool press(ClipRef control);
  ClipRef speaker(int stop);

  std::shared_ptr<const ReadingDef> def_;
  RootState* state_ = nullptr;
  ReadMode mode_ = ReadMode::Myself;
  ClipRef buttons_[kReadModes];
  ClipRef forward_, back_, mute_, strip_, bank_, follow_, resume_, resumeButt_;
  double x0_ = 0, resumeX0_ = 0;  // the content's x of the buttons and of the offer
  int offer_ = 0;                 // the stop the offer pans to; 0 when none is offered
  int continueTo_ = 0;            // the stop continue was pressed for, reached next tick
  int shownStop_ = 0;             // the stop last kept
  bool offerHolds_ = false;       // auto-play waits on the title page while the offer shows

  // What the modes saw last tick.
  int stop_ = 0;
  double oldx_ = 0;
  bool read_ = false;      // this arrival's page has been read (or it has none)
  int wait_ = -1;          // ticks left before auto-play turns; -1 not counting
  bool held_ = false;      // a finger was down
  bool ownPress_ = false;  // the press under way is the mode's, not the reader's
};

}  // namespace hideaway
