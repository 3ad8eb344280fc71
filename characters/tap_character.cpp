/*
 * Turns content definitions into clip behaviour. `readTapCharacter` checks and reads a definition,
 * `needs` gathers the clips, labels and frames it relies on, and the constructor turns each cue
 * into a frame script and, where a button is named, listens for taps. The scripts and the tap
 * handler read the one shared definition and find their clips by path each time they run.
 */
#include "characters/tap_character.h"

#include <algorithm>

#include "characters/input_off.h"
#include "runtime/kind_params.h"

namespace hideaway {

namespace {
constexpr int kMaxFrame = 1000000;

Cue readCue(KindParams& p) {
  Cue c;
  c.frame = p.wholeRequired("frame", 1, kMaxFrame);
  if (p.has("clip") && p.has("root")) p.fail("root", "and \"clip\" cannot both be given");
  c.fromRoot = p.has("root");
  c.clip = c.fromRoot ? p.text("root", "") : p.text("clip", "");
  const std::string act = p.choice("do", "play",
                                   {"play", "stop", "gotoAndPlay", "gotoAndStop", "inputOff", "volume"});
  c.act = act == "play"          ? Cue::Act::Play
          : act == "stop"        ? Cue::Act::Stop
          : act == "gotoAndPlay" ? Cue::Act::GotoAndPlay
          : act == "gotoAndStop" ? Cue::Act::GotoAndStop
          : act == "inputOff"    ? Cue::Act::InputOff
                                 : Cue::Act::Volume;
  const bool goes = c.act == Cue::Act::GotoAndPlay || c.act == Cue::Act::GotoAndStop;
  // Equal answers mean both keys or neither, and either case is refused: a jump takes exactly one
  // destination.
  if (goes && p.has("label") == p.has("to"))
    p.fail("do", "\"" + act + "\" needs a \"label\" or a frame \"to\", one of them");
  if (!goes && (p.has("label") || p.has("to")))
    p.fail(p.has("label") ? "label" : "to", "is only for gotoAndPlay and gotoAndStop");
  c.label = p.text("label", "");
  c.to = p.whole("to", 1, 1, kMaxFrame);
  if (c.act == Cue::Act::Volume && !p.has("volume")) p.fail("do", "\"volume\" needs a \"volume\"");
  if (c.act != Cue::Act::Volume && p.has("volume")) p.fail("volume", "is only for \"do\": \"volume\"");
  // The default 1 serves only the other acts, since a volume cue without the key has failed above.
  c.volume = p.real("volume", 1, 0, 1);
  return c;
}
}  // namespace

TapCharacterDef readTapCharacter(KindParams& p, bool tapped) {
  TapCharacterDef d;
  if (tapped) {
    d.button = p.textRequired("button");
    d.moves = p.text("moves", "");
    std::vector<int> ready = p.wholes("ready", 1, kMaxFrame);
    // The size test comes first, so the two elements are read only when both exist; equal ends are
    // allowed and give a single frame.
    if (ready.size() != 2 || ready[0] > ready[1])
      p.fail("ready", "must be [from, to], the frames of `moves` on which a tap counts");
    d.readyFrom = ready[0];
    d.readyTo = ready[1];
    d.tapLabel = p.text("tapLabel", "");
  }
  for (KindParams& c : p.objects("cues")) {
    d.cues.push_back(readCue(c));
    c.done();
  }
  return d;
}

Needs TapCharacter::needs(const TapCharacterDef& d) {
  Needs n;
  // An empty path names no child, and a path that several cues share is listed once.
  auto child = [&n](const std::string& path) {
    if (!path.empty() && std::find(n.children.begin(), n.children.end(), path) == n.children.end())
      n.children.push_back(path);
  };
  child(d.button);
  child(d.moves);
  if (!d.tapLabel.empty()) n.labelsAt.push_back({d.moves, d.tapLabel});
  for (const Cue& c : d.cues) {
    // The clip must reach its latest cue: cues on 12, 40 and 7 give 40, whatever their order.
    n.frames = std::max(n.frames, c.frame);
    if (c.fromRoot) {
      Needs more;
      more.fromRoot = {c.clip};
      n.merge(more);
    } else {
      child(c.clip);
    }
    if (!c.label.empty()) {
      Needs more;
      more.labelsAt = {{c.clip, c.label, c.fromRoot}};
      n.merge(more);
    }
  }
  return n;
}

TapCharacter::TapCharacter(ClipRef self, std::shared_ptr<const TapCharacterDef> def)
    : Behaviour(self), def_(std::move(def)) {
  if (!def_->button.empty())
    script(1, [this] {
      listen(this->self().path(def_->button), InputKind::Tap, &TapCharacter::tapped);
    });
  for (const Cue& c : def_->cues) {
    // The script keeps a pointer into the definition's vector; `def_` holds that definition for as
    // long as this object lives.
    const Cue* cue = &c;
    script(c.frame, [this, cue] {
      ClipRef at = target(*cue);
      switch (cue->act) {
        case Cue::Act::Play: at.play(); break;
        case Cue::Act::Stop: at.stop(); break;
        case Cue::Act::GotoAndPlay:
          cue->label.empty() ? at.gotoAndPlay(cue->to) : at.gotoAndPlay(cue->label);
          break;
        case Cue::Act::GotoAndStop:
          cue->label.empty() ? at.gotoAndStop(cue->to) : at.gotoAndStop(cue->label);
          break;
        case Cue::Act::InputOff: inputOff(at); break;
        case Cue::Act::Volume: {
          SoundTransform t = at.soundTransform();
          t.volume = cue->volume;
          at.setSoundTransform(t);
          break;
        }
      }
    });
  }
}

ClipRef TapCharacter::target(const Cue& cue) {
  if (cue.fromRoot) return reach(cue.clip);
  return cue.clip.empty() ? self() : self().path(cue.clip);
}

void TapCharacter::tapped(const InputEvent&) {
  ClipRef m = def_->moves.empty() ? self() : self().path(def_->moves);
  // Both ends count: with `ready` [5, 8], taps on 5 and 8 work and taps on 4 and 9 are dropped.
  if (m.frame() < def_->readyFrom || m.frame() > def_->readyTo) return;
  if (def_->tapLabel.empty())
    m.play();
  else
    m.gotoAndPlay(def_->tapLabel);
}

}  // namespace hideaway
