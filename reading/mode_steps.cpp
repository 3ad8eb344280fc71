// The modes' own presses, once a tick: the page's speaker on arrival (to me, auto) and the
// forward arrow once its reading is over and a moment has passed (auto).
#include <cmath>

#include "reading/reader_press.h"
#include "reading/reading_modes.h"
#include "shell/root_state.h"

namespace hideaway {

ClipRef ReadingModes::speaker(int stop) {
  const std::string* path = def_->speakerAt(stop);
  return path ? reach(*path) : ClipRef{};
}

bool ReadingModes::press(ClipRef control) {
  ownPress_ = true;
  const bool landed = pressAsReader(stage(), control);
  ownPress_ = false;
  return landed;
}

// A stop handler ran (the stop changed, or the strip's x at the turn did): a new arrival, whose
// page is still to be read.
void ReadingModes::arrive(int stop) {
  stop_ = stop;
  oldx_ = state_->oldx;
  read_ = def_->speakerAt(stop) == nullptr;
  wait_ = -1;
}

void ReadingModes::step() {
  follow();
  keep();
  if (!state_) return;
  if (continueTo_ && !stage().anyTouchDown()) {
    // As many forward presses as reach the kept stop: the camera pans there in one go. The
    // finger that pressed continue has to be up first, or the presses would not land.
    for (int n = def_->lastStop(); n > 0 && state_->setNow < continueTo_; --n)
      if (!press(forward_)) break;
    continueTo_ = 0;
  }
  if (state_->setNow != stop_ || state_->oldx != oldx_) arrive(state_->setNow);
  // The page may be read by the reader's own press before the mode's.
  if (!read_ && bank_.frame() == state_->blopper) read_ = true;

  if (stage().anyTouchDown()) {
    held_ = true;
    return;
  }
  if (held_) held_ = false, wait_ = -1;
  if (mode_ == ReadMode::Myself) return;

  const bool settled = std::fabs(strip_.x() - state_->goX) <= def_->settledWithin;
  const bool idle = bank_.frame() == def_->bankRest;
  if (!settled || !idle) {
    wait_ = -1;
    return;
  }
  if (!read_) {
    // A press that does not land (the text layer's input off while a handle is held) is
    // tried again next tick.
    if (press(speaker(stop_))) read_ = true;
    return;
  }
  if (mode_ != ReadMode::Auto || stop_ >= def_->lastStop() || (offerHolds_ && stop_ == 1)) return;
  if (wait_ < 0) wait_ = def_->pauseTicks;
  if (wait_ > 0) {
    --wait_;
    return;
  }
  wait_ = -1;
  press(forward_);
}

}  // namespace hideaway
