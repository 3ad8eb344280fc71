/*
 * Builds a small stage around one talk clip of the real content and finds that content's talk
 * classes by behaviour kind. The TalkStage constructor copies the clip, the voice classes and,
 * with owners, the mirror class into a fixture book, hangs them under plain owner clips, finishes
 * the book and starts a stage on it. The stage's factory gives the owners and mirrors test
 * behaviours and leaves the other classes to the registry. The class lists are worked out once, on
 * first use, and shared by later callers. Probes write into the TalkStage that made them, so it
 * must stay at its address while the stage runs.
 */
#include "sound/talk_support.h"

#include <map>
#include <stdexcept>

#include "book/open_book.h"
#include "runtime/kind_params.h"
#include "sound/bank_clips.h"
#include "support/real_book.h"

namespace hideaway::test {

namespace {
// A class of the real content, copied into the fixture (its placements keep pointing at the
// real book's classes, pictures and sounds, which live as long as the test binary).
void adopt(FixtureBook& fb, const std::string& cls) {
  const Symbol* real = realBook().symbol(cls);
  if (!real) throw std::runtime_error("content/ has no class " + cls);
  // The assignment overwrites the whole new symbol, its frame count included, so the one frame
  // that symbol() gives by default does not last. Placements arrive with their symbols set, and
  // finish() leaves those alone.
  fb.symbol(cls) = *real;
}

// A mirror mouth that also notes where its talk clip stands when it lands on a line.
class ProbeMirror : public MirrorMouth {
 public:
  ProbeMirror(ClipRef self, std::shared_ptr<const TalkClipDef> row, TalkStage& owner)
      : MirrorMouth(self, row) {
    for (int k = 1; k <= row->lines; ++k)
      script(self.labelFrame(lineLabel(k)), [this, &owner] {
        std::string path = this->self().stage()->pathOf(this->self().id());
        // Reads the talk clip's frame while this script runs, not after the tick, so the pair
        // shows how far the talk clip had got when the mirror reached the line.
        owner.mirrorLandings.emplace_back(path, owner.mouth().frame());
      });
  }
};

// A clip that rests stopped on frame 1, with a `bow` flag shown like the sock head's.
class Resting : public ScriptedBehaviour {
 public:
  explicit Resting(ClipRef self) : ScriptedBehaviour(self) {
    // TalkStage::bow() reads the field back by this name.
    expose("bow", bow);
    script(1, [this] { this->self().stop(); });
  }
  int bow = 0;
};
}  // namespace

TalkClipDef talkDef(const std::string& className) {
  const Symbol* s = realBook().symbol(className);
  if (!s || !s->behaviour) throw std::runtime_error("content/ has no behaviour for " + className);
  KindParams p(*s->behaviour->params, className);
  return readTalkClip(p);
}

namespace {
std::vector<std::string> classesOfKind(const char* kind) {
  std::vector<std::string> out;
  for (const auto& [name, s] : realBook().symbols)
    if (s->behaviour && s->behaviour->kind == kind) out.push_back(name);
  return out;
}
}  // namespace

const std::vector<TalkClass>& talkClasses() {
  static const std::vector<TalkClass> classes = [] {
    std::vector<TalkClass> out;
    const std::vector<std::string> mirrors = classesOfKind("mirrorMouth");
    for (const std::string& cls : classesOfKind("talk")) {
      TalkClass c{cls, ""};
      const TalkClipDef d = talkDef(cls);
      // A mirror is matched by equal line ends, and the last match wins. A talk clip without
      // mirror paths keeps an empty mirror class even if some mirror has the same ends.
      for (const std::string& m : mirrors)
        if (!d.mirrors.empty() && talkDef(m).ends == d.ends) c.mirrorClass = m;
      out.push_back(c);
    }
    return out;
  }();
  return classes;
}

const std::vector<std::string>& talkLipsClasses() {
  static const std::vector<std::string> classes = classesOfKind("talkLips");
  return classes;
}

const std::vector<std::string>& mirrorPaths() {
  static const std::vector<std::string> paths{
      "nest.walker.head2.mouth",      "nest.walker.kabuki1.mouth",
      "nest.walker.kabuki2.mouth",    "nest.walker.mouthclone.mouth",
      "nest.walker.head.kabuki1.mouth", "nest.walker.head.kabuki2.mouth",
  };
  return paths;
}

TalkStage::TalkStage(const std::string& talkClass, double u, bool withOwners)
    : row(talkDef(talkClass)), talkPath(withOwners ? kTalkPath : "mouth") {
  for (const TalkClass& c : talkClasses())
    if (c.className == talkClass) mirrorClass = c.mirrorClass;
  // Each parent is added before its children, because child() looks the parent up and takes the
  // default span from its frame count: the walker's children last for its 20 frames.
  fb.symbol("root", 1);
  fb.symbol("bank", 1);
  fb.child("root", "soundbank", "bank");
  for (const char* voice : {"bedmonster", "stairmonster", "monstertalk", "mommy"}) {
    adopt(fb, std::string("bankvoice_") + voice);
    fb.child("bank", voice, std::string("bankvoice_") + voice);
  }
  adopt(fb, talkClass);
  if (!withOwners) {
    fb.child("root", "mouth", talkClass);
  } else {
    fb.symbol("nest", 1);
    fb.symbol("walker", 20);
    fb.label("walker", "hop01", 5);
    fb.label("walker", "hop02", 12);
    fb.symbol("ballface", 10);
    fb.symbol("confetti", 10);
    fb.symbol("sockhead", 1);
    fb.symbol("holder", 1);
    fb.child("root", "nest", "nest");
    fb.child("nest", "walker", "walker");
    fb.child("nest", "ballface", "ballface");
    fb.child("walker", "head", "sockhead");
    fb.child("walker", "confetti", "confetti");
    for (const char* h : {"head2", "kabuki1", "kabuki2", "mouthclone"}) fb.child("walker", h, "holder");
    fb.child("sockhead", "mouth", talkClass);
    fb.child("sockhead", "kabuki1", "holder");
    fb.child("sockhead", "kabuki2", "holder");
    if (!mirrorClass.empty()) {
      adopt(fb, mirrorClass);
      // The holders share one class, so this single placement gives all six of them a mouth: four
      // under the walker and two under the sock head, the paths that mirrorPaths() lists.
      fb.child("holder", "mouth", mirrorClass);
    }
  }
  fb.finish();

  BehaviourFactory book = bookRegistry().factory();
  const std::string mirror = mirrorClass;
  stage = std::make_unique<Stage>(
      fb.book(), [this, book, mirror](const Symbol& s, ClipRef self) -> std::unique_ptr<Behaviour> {
        if (s.className == "root") return std::make_unique<StateRoot>(self);
        // This test must come before the call to the registry's factory, which would otherwise
        // make the mirror from its content behaviour, without the notes in mirrorLandings.
        if (!mirror.empty() && s.className == mirror)
          return std::make_unique<ProbeMirror>(self, std::make_shared<const TalkClipDef>(row), *this);
        for (const char* resting : {"walker", "ballface", "confetti", "sockhead"})
          if (s.className == resting) return std::make_unique<Resting>(self);
        return book(s, self);
      });
  stage->random().fix(u);
  stage->start();
}

bool TalkStage::until(int frame, int limit) {
  // The frame is checked before each tick, so a clip already there returns without ticking. The
  // check after the loop catches a frame reached by the very last tick: a limit of 3 means up to 3
  // ticks and 4 checks.
  for (int i = 0; i < limit; ++i) {
    if (mouth().frame() == frame) return true;
    stage->tick();
  }
  return mouth().frame() == frame;
}

// Needs a stage built with owners, as the sock head carries the field.
int TalkStage::bow() { return *at("nest.walker.head").behaviour()->intField("bow"); }

}  // namespace hideaway::test
