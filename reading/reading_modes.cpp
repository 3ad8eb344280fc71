#include "reading/reading_modes.h"

#include "reading/reader_press.h"
#include "shell/root_state.h"

namespace hideaway {

Needs ReadingModes::needs(const ReadingDef& def) {
  Needs n;
  for (const char* name : kModeButtons) {
    n.children.push_back(std::string(name) + ".butt");
    n.labelsAt.push_back({name, "chosen", false});
  }
  n.fromRoot = {def.forward,         def.back, def.mute, def.strip, def.bank, def.follow,
                def.resume + ".butt"};
  for (const std::string& s : def.speakers) n.fromRoot.push_back(s);
  return n;
}

ReadingModes::ReadingModes(ClipRef self, std::shared_ptr<const ReadingDef> def)
    : Behaviour(self), def_(std::move(def)) {
  script(1, [this] { setUp(); });
}

void ReadingModes::setUp() {
  ClipRef me = self();
  me.stop();
  if (state_) return;
  state_ = rootState(stage());
  for (int i = 0; i < kReadModes; ++i) {
    buttons_[i] = me.child(kModeButtons[i]);
    listen(buttons_[i].child("butt"), InputKind::Press, &ReadingModes::pressMode);
  }
  forward_ = reach(def_->forward);
  back_ = reach(def_->back);
  mute_ = reach(def_->mute);
  strip_ = reach(def_->strip);
  bank_ = reach(def_->bank);
  follow_ = reach(def_->follow);
  resume_ = reach(def_->resume);
  resumeButt_ = resume_.child("butt");
  x0_ = me.x();
  resumeX0_ = resume_.x();
  listen(resumeButt_, InputKind::Press, &ReadingModes::pressContinue);
  // Every press bubbles up to the root: the reader's own restart auto-play's wait.
  listen(root(), InputKind::Press, &ReadingModes::anyPress);
  listenApp(AppEvent::Key, &ReadingModes::onKey);
  everyTick(&ReadingModes::step);

  // The root took the kept mode at start-up (a damaged one is none: the book's own).
  choose(state_ ? ReadMode(state_->readMode) : ReadMode::Myself);
  offerResume();
  if (state_) {
    arrive(state_->setNow);
    shownStop_ = state_->setNow;
  }
  follow();
}

void ReadingModes::offerResume() {
  offer_ = 0;
  const std::optional<int> stop = stage().memory.get(kKeptStop);
  // Only a stop past the title page and within the book: anything else is not offered.
  if (state_ && stop && *stop > 1 && *stop <= def_->lastStop() && *stop != state_->setNow)
    offer_ = *stop;
  resume_.setVisible(offer_ != 0);
  offerHolds_ = offer_ != 0;
}

void ReadingModes::choose(ReadMode mode) {
  mode_ = mode;
  if (state_) state_->readMode = static_cast<int>(mode);
  for (int i = 0; i < kReadModes; ++i) {
    if (i == static_cast<int>(mode))
      buttons_[i].gotoAndStop("chosen");
    else
      buttons_[i].gotoAndStop(1);
  }
}

void ReadingModes::pressMode(const InputEvent& e) {
  for (int i = 0; i < kReadModes; ++i) {
    if (!(e.current == buttons_[i].child("butt"))) continue;
    offerHolds_ = false;
    choose(ReadMode(i));
  }
}

// The reader's finger is down on the offer now, and a second press would not land: the pan
// is made on the first tick with no finger down (step).
void ReadingModes::pressContinue(const InputEvent&) {
  if (!offer_) return;
  continueTo_ = offer_;
  offer_ = 0;
  offerHolds_ = false;
  resume_.setVisible(false);
}

void ReadingModes::anyPress(const InputEvent&) {
  if (!ownPress_) wait_ = -1;
}

void ReadingModes::onKey(const KeyEvent& e) {
  switch (e.key) {
    case Key::Left:
      pressAsReader(stage(), back_);
      break;
    case Key::Right:
      pressAsReader(stage(), forward_);
      break;
    case Key::Space:
      if (state_) pressAsReader(stage(), speaker(state_->setNow));
      break;
    case Key::M:
      pressAsReader(stage(), mute_);
      break;
    default:
      break;
  }
}

// The buttons and the offer stand on the title page and pan away with the followed layer.
void ReadingModes::follow() {
  const double dx = follow_.toStage({0, 0}).x;
  if (self().x() != x0_ + dx) self().setX(x0_ + dx);
  if (resume_.x() != resumeX0_ + dx) resume_.setX(resumeX0_ + dx);
}

// The mode as it is, and each stop the reader comes to (the title page too: the place is
// kept only once the reader has moved, so an offer not taken stands for the next opening).
void ReadingModes::keep() {
  BookMemory& m = stage().memory;
  m.set(kKeptReadMode, static_cast<int>(mode_));
  if (state_ && state_->setNow != shownStop_) {
    shownStop_ = state_->setNow;
    m.set(kKeptStop, shownStop_);
  }
}

}  // namespace hideaway
