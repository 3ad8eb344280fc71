#include "sound/talk_clip.h"

#include <algorithm>

#include "sound/bank_clips.h"

namespace hideaway {

int TalkClipRow::lastFrame() const {
  int last = std::max({diceFrame, idleJump, ends[std::size_t(lines - 1)]});
  for (const ShowStep& s : show) last = std::max(last, s.frame);
  return last;
}

const TalkClipRow* talkClip(std::string_view className) {
  for (const TalkClipRow& row : talkClips())
    if (className == row.className) return &row;
  return nullptr;
}

namespace {
Needs lineNeeds(const TalkClipRow& row) {
  Needs n;
  for (int k = 1; k <= row.lines; ++k) n.labels.push_back(lineLabel(k));
  n.frames = row.lastFrame();
  return n;
}

void backToIdle(ClipRef self, const TalkClipRow& row) {
  if (row.idleLabel)
    self.gotoAndPlay(row.idleLabel);
  else
    self.gotoAndPlay(1);
}

// What a line's end frame does, for talk clips and their mirrors alike.
void finishLine(ClipRef self, const TalkClipRow& row) {
  switch (row.atEnd) {
    case LineEnd::Stop: self.stop(); break;
    case LineEnd::FrameOne: self.gotoAndStop(1); break;
    case LineEnd::IdleLoop: backToIdle(self, row); break;
  }
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// TalkClip

Needs TalkClip::needs(const TalkClipRow& row) {
  Needs n = lineNeeds(row);
  if (row.idleLabel) n.labels.emplace_back(row.idleLabel);
  if (row.callLabel) n.labels.emplace_back(row.callLabel);
  // What it reaches outside its own clip: the mirrors, the bank's voice and the show's clips.
  Needs reach;
  for (const char* path : row.mirrors)
    if (path) reach.children.emplace_back(path);
  if (row.voice) {
    const std::string voice = std::string("soundbank.") + row.voice;
    reach.fromRoot.push_back(voice);
    for (int k = 1; k <= row.lines; ++k) reach.labelsAt.push_back({voice, lineLabel(k), true});
  }
  for (const ShowStep& step : row.show) {
    switch (step.act) {
      case ShowStep::Act::Confetti: reach.children.emplace_back("^.^.confetti"); break;
      case ShowStep::Act::Bow: break;  // a field of the parent's behaviour
      case ShowStep::Act::Hop01: reach.labelsAt.push_back({"^.^", "hop01"}); break;
      case ShowStep::Act::Hop02: reach.labelsAt.push_back({"^.^", "hop02"}); break;
      case ShowStep::Act::Ballface: reach.children.emplace_back("^.^.^.ballface"); break;
    }
  }
  n.merge(reach);
  return n;
}

TalkClip::TalkClip(ClipRef self, const TalkClipRow& row) : Behaviour(self), row_(row) {
  expose("dice", dice_);
  if (row.start == TalkStart::Resting) script(1, [this] { this->self().stop(); });
  if (row.idleJump) script(row.idleJump, [this] { backToIdle(this->self(), row_); });
  if (row.diceFrame) script(row.diceFrame, [this] { drawLine(); });
  for (int k = 1; k <= row.lines; ++k) {
    if (row.voice) script(row.triggers[std::size_t(k - 1)], [this, k] { startVoice(k); });
    script(row.ends[std::size_t(k - 1)], [this] { finishLine(this->self(), row_); });
  }
  for (const ShowStep& step : row.show) {
    ShowStep::Act act = step.act;
    script(step.frame, [this, act] { showStep(act); });
  }
}

void TalkClip::drawLine() {
  dice_ = stage().random().choose(row_.lines);
  const std::string label = lineLabel(dice_);
  if (row_.mirrorsFirst) moveMirrors(label);
  self().gotoAndPlay(label);
  if (!row_.mirrorsFirst) moveMirrors(label);
}

void TalkClip::moveMirrors(const std::string& label) {
  for (const char* path : row_.mirrors)
    if (path) self().path(path).gotoAndPlay(label);
}

void TalkClip::startVoice(int line) {
  reach("soundbank").child(row_.voice).gotoAndPlay(lineLabel(line));
}

void TalkClip::showStep(ShowStep::Act act) {
  ClipRef me = self();
  switch (act) {
    case ShowStep::Act::Confetti: me.path("^.^.confetti").play(); break;
    case ShowStep::Act::Bow:
      if (Behaviour* head = me.parent().behaviour())
        if (int* bow = head->intField("bow")) *bow = 1;
      break;
    case ShowStep::Act::Hop01: me.path("^.^").gotoAndPlay("hop01"); break;
    case ShowStep::Act::Hop02: me.path("^.^").gotoAndPlay("hop02"); break;
    case ShowStep::Act::Ballface: me.path("^.^.^.ballface").play(); break;
  }
}

// ---------------------------------------------------------------------------------------------
// MirrorMouth

Needs MirrorMouth::needs(const TalkClipRow& row) {
  Needs n = lineNeeds(row);
  n.frames = row.ends[std::size_t(row.lines - 1)];
  return n;
}

MirrorMouth::MirrorMouth(ClipRef self, const TalkClipRow& row) : Behaviour(self) {
  script(1, [this] { this->self().stop(); });
  for (int k = 1; k <= row.lines; ++k)
    script(row.ends[std::size_t(k - 1)], [this, &row] { finishLine(this->self(), row); });
}

// ---------------------------------------------------------------------------------------------
// TalkLips

Needs TalkLips::needs() {
  Needs n;
  n.frames = 2;
  return n;
}

TalkLips::TalkLips(ClipRef self) : Behaviour(self) {
  script(1, [this] { everyTick(&TalkLips::follow); });
}

void TalkLips::follow() {
  ClipRef me = self();
  bool talking = me.parent().playing();
  if (talking && !me.playing())
    me.play();
  else if (!talking && me.playing())
    me.stop();
}

}  // namespace hideaway
