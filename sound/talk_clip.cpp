/*
 * Runs mouths that speak. A talk clip draws a line on its dice frame, if it has one, plays from
 * that line's label to its end frame, and there stops, rests on frame 1 or goes back to idling.
 * readTalkClip builds the definition and checks the list sizes that the constructors rely on when
 * they index by line. Mirrors are sent to the same label but end by their own definition, trigger
 * frames start the matching line of a bank voice, and lips merely watch whether their parent
 * plays.
 */
#include "sound/talk_clip.h"

#include <algorithm>

#include "runtime/limits.h"
#include "sound/bank_clips.h"

namespace hideaway {

// Needs at least one line, which readTalkClip ensures. Dice frame 5, ends 20 and 48 and a show
// step on frame 60 give 60; an absent dice frame or idle jump is 0 and so never wins.
int TalkClipDef::lastFrame() const {
  int last = std::max({diceFrame, idleJump, ends[std::size_t(lines - 1)]});
  for (const ShowStep& s : show) last = std::max(last, s.frame);
  return last;
}

TalkClipDef readTalkClip(KindParams& p) {
  TalkClipDef d;
  const std::string start = p.choice("start", "selfStarting", {"selfStarting", "resting", "idleLoop"});
  d.start = start == "resting"    ? TalkStart::Resting
            : start == "idleLoop" ? TalkStart::IdleLoop
                                  : TalkStart::SelfStarting;
  d.diceFrame = p.whole("dice", 0, 0, limits::kMaxFrames);
  d.ends = p.wholes("ends", 1, limits::kMaxFrames);
  if (d.ends.empty() || d.ends.size() > std::size_t(kMaxLines))
    p.fail("ends", "must list the end frames of 1 to 5 lines");
  // The line count follows from the list: ends 20 and 48 make two lines, and line k ends on ends[k
  // - 1].
  d.lines = int(d.ends.size());
  const std::string atEnd = p.choice("atEnd", "stop", {"stop", "frameOne", "idleLoop"});
  d.atEnd = atEnd == "frameOne"   ? LineEnd::FrameOne
            : atEnd == "idleLoop" ? LineEnd::IdleLoop
                                  : LineEnd::Stop;
  d.mirrors = p.names("mirrors");
  d.mirrorsFirst = p.flag("mirrorsFirst", false);
  d.voice = p.text("voice", "");
  d.triggers = p.wholes("triggers", 1, limits::kMaxFrames);
  // The constructor reads triggers by line number without a bounds check, so both lists must have
  // the same length.
  if (!d.voice.empty() && d.triggers.size() != d.ends.size())
    p.fail("triggers", "a voice needs one trigger frame for each line");
  if (d.voice.empty() && !d.triggers.empty()) p.fail("triggers", "triggers need a \"voice\"");
  d.idleJump = p.whole("idleJump", 0, 0, limits::kMaxFrames);
  d.idleLabel = p.text("idleLabel", "");
  d.callLabel = p.text("callLabel", "");
  for (KindParams& s : p.objects("show")) {
    ShowStep step;
    step.frame = s.wholeRequired("frame", 1, limits::kMaxFrames);
    const std::string act = s.choice("do", "", {"play", "gotoAndPlay", "set"});
    if (act.empty()) s.fail("do", "is required");
    step.act = act == "play"          ? ShowStep::Act::Play
               : act == "gotoAndPlay" ? ShowStep::Act::GotoAndPlay
                                      : ShowStep::Act::Set;
    step.clip = s.textRequired("clip");
    if (step.act == ShowStep::Act::GotoAndPlay) step.label = s.textRequired("label");
    if (step.act == ShowStep::Act::Set) {
      step.field = s.textRequired("field");
      step.value = s.whole("value", 1, -1000000, 1000000);
    }
    s.done();
    d.show.push_back(step);
  }
  return d;
}

namespace {
Needs lineNeeds(const TalkClipDef& row) {
  Needs n;
  for (int k = 1; k <= row.lines; ++k) n.labels.push_back(lineLabel(k));
  n.frames = row.lastFrame();
  return n;
}

// Both ways the clip plays on, so idling is a loop and not a rest; the label serves clips whose
// idle part starts after frame 1.
void backToIdle(ClipRef self, const TalkClipDef& row) {
  if (!row.idleLabel.empty())
    self.gotoAndPlay(row.idleLabel);
  else
    self.gotoAndPlay(1);
}

// What a line's end frame does, for talk clips and their mirrors alike.
void finishLine(ClipRef self, const TalkClipDef& row) {
  switch (row.atEnd) {
    case LineEnd::Stop: self.stop(); break;
    case LineEnd::FrameOne: self.gotoAndStop(1); break;
    case LineEnd::IdleLoop: backToIdle(self, row); break;
  }
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// TalkClip

Needs TalkClip::needs(const TalkClipDef& row) {
  Needs n = lineNeeds(row);
  if (!row.idleLabel.empty()) n.labels.emplace_back(row.idleLabel);
  if (!row.callLabel.empty()) n.labels.emplace_back(row.callLabel);
  // What it reaches outside its own clip: the mirrors, the bank's voice and the show's clips.
  Needs reach;
  for (const std::string& path : row.mirrors) reach.children.push_back(path);
  if (!row.voice.empty()) {
    const std::string voice = "soundbank." + row.voice;
    reach.fromRoot.push_back(voice);
    for (int k = 1; k <= row.lines; ++k) reach.labelsAt.push_back({voice, lineLabel(k), true});
  }
  for (const ShowStep& step : row.show) {
    switch (step.act) {
      case ShowStep::Act::Play: reach.children.push_back(step.clip); break;
      case ShowStep::Act::GotoAndPlay: reach.labelsAt.push_back({step.clip, step.label}); break;
      case ShowStep::Act::Set:  // the clip; its behaviour's field the load cannot see
        reach.children.push_back(step.clip);
        break;
    }
  }
  n.merge(reach);
  return n;
}

// row_ is taken from def_ because the move has already emptied def; def_ must therefore be
// initialised first.
TalkClip::TalkClip(ClipRef self, std::shared_ptr<const TalkClipDef> def)
    : Behaviour(self), def_(std::move(def)), row_(*def_) {
  const TalkClipDef& row = row_;
  expose("dice", dice_);
  if (row.start == TalkStart::Resting) script(1, [this] { this->self().stop(); });
  // Frame 0 means the definition has no such step, so no script is registered for it or for the
  // dice.
  if (row.idleJump) script(row.idleJump, [this] { backToIdle(this->self(), row_); });
  if (row.diceFrame) script(row.diceFrame, [this] { drawLine(); });
  for (int k = 1; k <= row.lines; ++k) {
    // The voice follows the playhead, not dice_: reaching the second trigger starts talk02 in the
    // bank however the clip got there.
    if (!row.voice.empty()) script(row.triggers[std::size_t(k - 1)], [this, k] { startVoice(k); });
    script(row.ends[std::size_t(k - 1)], [this] { finishLine(this->self(), row_); });
  }
  for (const ShowStep& step : row.show) {
    // The script keeps this pointer for the clip's life, so the show list must not change once the
    // scripts are registered.
    const ShowStep* at = &step;
    script(step.frame, [this, at] { showStep(*at); });
  }
}

// The label is made once and shared, so a draw of 3 sends the clip and its mirrors alike to
// talk03. mirrorsFirst decides only which of them jumps first.
void TalkClip::drawLine() {
  dice_ = stage().random().choose(row_.lines);
  const std::string label = lineLabel(dice_);
  if (row_.mirrorsFirst) moveMirrors(label);
  self().gotoAndPlay(label);
  if (!row_.mirrorsFirst) moveMirrors(label);
}

void TalkClip::moveMirrors(const std::string& label) {
  for (const std::string& path : row_.mirrors) self().path(path).gotoAndPlay(label);
}

void TalkClip::startVoice(int line) {
  reach("soundbank").child(row_.voice).gotoAndPlay(lineLabel(line));
}

void TalkClip::showStep(const ShowStep& step) {
  ClipRef at = self().path(step.clip);
  switch (step.act) {
    case ShowStep::Act::Play: at.play(); break;
    case ShowStep::Act::GotoAndPlay: at.gotoAndPlay(step.label); break;
    case ShowStep::Act::Set:
      // A clip without a behaviour, or a behaviour without an integer field of that name, is
      // passed over silently: the step then has no effect.
      if (Behaviour* b = at.behaviour())
        if (int* field = b->intField(step.field)) *field = step.value;
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// MirrorMouth

Needs MirrorMouth::needs(const TalkClipDef& row) {
  Needs n = lineNeeds(row);
  // A mirror runs no dice, idle jump or show, so its timeline need only reach the last line's end:
  // with ends 20 and 48 and a show step on 60, the talk clip needs 60 frames and the mirror 48.
  n.frames = row.ends[std::size_t(row.lines - 1)];
  return n;
}

// The mirror never picks a line itself. It waits on frame 1 until a talk clip's moveMirrors sends
// it to a label.
MirrorMouth::MirrorMouth(ClipRef self, std::shared_ptr<const TalkClipDef> def)
    : Behaviour(self), def_(std::move(def)) {
  script(1, [this] { this->self().stop(); });
  for (int k = 1; k <= def_->lines; ++k)
    script(def_->ends[std::size_t(k - 1)], [this] { finishLine(this->self(), *def_); });
}

// ---------------------------------------------------------------------------------------------
// TalkLips

Needs TalkLips::needs() {
  Needs n;
  n.frames = 2;
  return n;
}

TalkLips::TalkLips(ClipRef self) : Behaviour(self) {
  // Frame 1 has no stop of its own; follow halts the lips when it finds the parent standing.
  script(1, [this] { everyTick(&TalkLips::follow); });
}

// Compares the two states first, so play and stop are called only when they differ. Whatever keeps
// the parent playing moves the lips, an idle loop as much as a spoken line.
void TalkLips::follow() {
  ClipRef me = self();
  bool talking = me.parent().playing();
  if (talking && !me.playing())
    me.play();
  else if (!talking && me.playing())
    me.stop();
}

}  // namespace hideaway
