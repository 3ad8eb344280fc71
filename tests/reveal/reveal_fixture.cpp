/*
 * Builds a small book in code, starts a stage on it and drives its handles by touch, so that tests
 * can follow a drag frame by frame. The constructor enters symbols and placements, takes drives,
 * holders and the chest's lock from the real book, then registers recording behaviours for nests,
 * followers and the button. Those write to the fixture's logs whenever the stage runs them. The
 * helpers turn points of a handle or its holder into stage coordinates and send them as touches;
 * apart from pullOpen and ticks, they run no tick.
 */
#include "reveal/reveal_fixture.h"

#include <stdexcept>

#include "reveal/drive_members.h"
#include "reveal/reveal.h"
#include "support/real_book.h"

namespace hideaway::test {

namespace {

// A nest whose schedule notes every frame it enters and what `dragging` reads there.
class RecordingNest : public RevealNest {
 public:
  // The script covers frame 1 to the last, so each frame entered adds one entry. `dragging` is
  // read at that moment, which lets a test see whether the flag changed before or after the step
  // that moved the nest.
  RecordingNest(ClipRef self, std::vector<Entered>& log) : RevealNest(self) {
    script(1, self.frames(), [this, &log] {
      log.push_back({std::string(this->self().name()), this->self().frame(), dragging()});
    });
  }
};

// A follower rests on frame 1 until the drive sends it on, as the bed scene's clips do.
class RecordingFollower : public ScriptedBehaviour {
 public:
  // Without the stop on frame 1 the clip would play on by itself, and the log would mix its own
  // frames with those the drive sent it to.
  RecordingFollower(ClipRef self, std::vector<std::string>& log) : ScriptedBehaviour(self) {
    script(1, [this] { this->self().stop(); });
    script(1, self.frames(), [this, &log] {
      log.push_back(std::string(this->self().name()) + ":" +
                    std::to_string(this->self().frame()));
    });
  }
};

// Logs a touch going down and a completed press separately, so a test can tell a button that was
// never reached from one whose press did not complete.
class ButtonProbe : public Behaviour {
 public:
  ButtonProbe(ClipRef self, std::vector<std::string>& log) : Behaviour(self), log_(log) {
    script(1, [this] {
      listen(this->self(), InputKind::TouchBegin, &ButtonProbe::begin);
      listen(this->self(), InputKind::Press, &ButtonProbe::press);
    });
  }
  void begin(const InputEvent&) { log_.push_back("begin"); }
  void press(const InputEvent&) { log_.push_back("press"); }

 private:
  std::vector<std::string>& log_;
};

// `frames` equals the maximum of the nest's drive, so that a full pull ends on the last frame.
struct NestParts {
  const char* className;
  const char* drive;
  const char* holder;
  int frames;
};

}  // namespace

// The order matters: the book is finished before the registry checks it, and the check comes
// before the stage starts, so content that lacks a needed part throws here and not in the middle
// of a test.
RevealFixture::RevealFixture() {
  const NestParts bed{"panel3arrow_116", "facepullcontrol_118", "touchdragball_480", 400};
  const NestParts door{"frontdoornest_211", "facepullcontrolfrontdoor_225", "touchdragball_480",
                      100};
  const NestParts chair{"chairnest_267", "facepullcontrolnewspaper_284", "touchdragball_480", 50};
  const NestParts closet{"closetdoornest_242", "facepullcontrolcloset_244",
                        "touchdragcloset_246", 100};
  const NestParts rug{"rug3duhnest_308", "facepullcontrolrug_310", "touchdragball_480", 100};
  const NestParts drawers[3] = {
      {"drawer01_132", "facepullcontroldrawers_135", "touchdragdrawers_136", 40},
      {"drawer02_167", "facepullcontroldrawers_135", "touchdragdrawers_136", 40},
      {"drawer03_153", "facepullcontroldrawers_135", "touchdragdrawers_136", 40}};

  fb.symbol("root");
  fb.symbol("layer");
  fb.symbol("handle");
  fb.box("handle", -20, -20, 40, 40);
  for (const char* holder : {"touchdragball_480", "touchdragcloset_246", "touchdragdrawers_136"}) {
    fb.symbol(holder, 3);  // the ball and closet kinds loop; the drawers kind stops
    Placement& h = fb.child(holder, "dragger", "handle");
    h.keys[0].transform.x = h.keys[0].transform.y = 1;
  }
  // The drives and handle holders as the real book's content defines them.
  for (const auto& [cls, s] : realBook().symbols)
    if (s->behaviour && s->behaviour->kind == "revealDrive") {
      // Five frames, the least a drive's load check accepts. All the real book's drive classes are
      // entered, including those no nest here uses.
      fb.symbol(cls, 5);
      fb.behaviourOf(cls, realBook());
    }
  for (const char* holder : {"touchdragball_480", "touchdragcloset_246", "touchdragdrawers_136"})
    fb.behaviourOf(holder, realBook());
  // The chest as the real book's content defines it (its drawers' lock).
  fb.symbol("pane4_129");
  fb.behaviourOf("pane4_129", realBook());
  auto addNest = [&](const NestParts& n) {
    // A class already in the book is left alone, so its parts are not placed twice. The child
    // names `dragger` and `brain` are the ones the path helpers look up.
    if (!fb.book().symbol(n.className)) {
      fb.symbol(n.className, n.frames);
      fb.child(n.className, "dragger", n.holder);
      fb.child(n.className, "brain", n.drive);
    }
  };
  for (const NestParts* n : {&bed, &door, &chair, &closet, &rug, &drawers[0], &drawers[1],
                            &drawers[2]})
    addNest(*n);
  fb.symbol("follower400", 400);
  fb.symbol("follower100", 100);
  fb.symbol("bedscene");
  // Two followers are placed before the bed and two after it. This differs from the order in which
  // the drive lists them (bedtop, bedfront, bedback, bedmonster), so a test of the update order
  // cannot pass by following placement order.
  for (const char* f : {"bedback", "bedfront"}) fb.child("bedscene", f, "follower400");
  fb.child("bedscene", "bed", bed.className);
  for (const char* f : {"bedtop", "bedmonster"}) fb.child("bedscene", f, "follower400");
  fb.symbol("rugscene");
  fb.child("rugscene", "rugshade", "follower100");
  fb.child("rugscene", "rug", rug.className);
  for (int i = 0; i < 3; ++i) {
    Placement& d = fb.child("pane4_129", "drawer0" + std::to_string(i + 1), drawers[i].className);
    // Drawers stand 60 apart, so their handles stay clear of each other: at rest the first spans y
    // -19 to 21 and the second 41 to 81. Held at scale 1.5, the first grows to -29 to 31, still
    // short of 41.
    d.keys[0].transform.y = 60.0 * i;
  }
  fb.symbol("narrbutton").button = true;
  fb.box("narrbutton", 0, 0, 72, 72);

  fb.child("root", "cam1", "layer");
  // A placement may name a class that is entered later, as `strip` is on the next line.
  fb.child("layer", "cam2", "strip");
  fb.symbol("strip");
  struct At {
    const char* name;
    const char* cls;
    double x, y;
  };
  // The 100 between neighbours leaves room for handles 40 wide: the bed's spans x 81 to 121 and
  // the door's starts at 181.
  for (At a : {At{"bedscene", "bedscene", 100, 300}, At{"door", door.className, 200, 300},
               At{"chair", chair.className, 300, 300}, At{"closet", closet.className, 400, 300},
               At{"rugscene", "rugscene", 500, 300}, At{"chest", "pane4_129", 600, 300}}) {
    Placement& p = fb.child("strip", a.name, a.cls);
    p.keys[0].transform.x = a.x;
    p.keys[0].transform.y = a.y;
  }
  // The narration layer lies above the strip.
  fb.symbol("megatext");
  // Placed after cam2 in the same layer, which is what puts it on top.
  fb.child("layer", "megatext", "megatext");
  Placement& button = fb.child("megatext", "sound01", "narrbutton");
  button.keys[0].transform.x = 700;
  button.keys[0].transform.y = 40;
  fb.finish();

  registerReveal(registry);
  // The nests were given no behaviour from the real content above; they get theirs here by class
  // name. The lambdas keep `this`, so the fixture must not be moved while its stage lives.
  for (const NestParts* n : {&bed, &door, &chair, &closet, &rug, &drawers[0], &drawers[1],
                            &drawers[2]})
    registry.add(n->className, RevealNest::needs(1),
                 [this](ClipRef s) { return std::make_unique<RecordingNest>(s, entered); });
  for (const char* f : {"follower400", "follower100"})
    registry.add(f, Needs{},
                 [this](ClipRef s) { return std::make_unique<RecordingFollower>(s, moved); });
  registry.add("narrbutton", Needs{}, [this](ClipRef s) {
    return std::make_unique<ButtonProbe>(s, buttonTouches);
  });
  registry.check(fb.book());
  stage = std::make_unique<Stage>(fb.book(), registry.factory());
  stage->start();
  // What the set-up frames noted is not the reader's doing.
  entered.clear();
  moved.clear();
}

void RevealFixture::ticks(int n) {
  for (int i = 0; i < n; ++i) stage->tick();
}

// Takes a full path from the root, unlike the touch helpers. A clip without a behaviour, or a
// behaviour without that field, throws with both names, so a misspelt field cannot pass as 0.
double RevealFixture::field(const std::string& path, const std::string& name) {
  ClipRef c = at(path);
  const Behaviour* b = c.behaviour();
  const Field* f = b ? b->field(name) : nullptr;
  if (!f) throw std::runtime_error("no field " + name + " at " + path);
  return f->value();
}

// The origin is converted at the time of the call, so the touch lands on the handle wherever it
// stands by then.
void RevealFixture::touchHandle(int id, const std::string& nestPath) {
  stage->touchBegin(id, handle(nestPath).toStage({0, 0}));
}

// Measured in the holder and not in the handle, which moves with the finger. For the door at (200,
// 300), a move to (-50, 1) is a touch at stage point (150, 301).
void RevealFixture::moveTo(int id, const std::string& nestPath, double x, double y) {
  stage->touchMove(id, nest(nestPath).child("dragger").toStage({x, y}));
}

// Ticks until one leaves the frame unchanged, 1000 at most. `last` starts at -1, which no frame
// equals, so at least one tick runs. The chair pulled to 50 goes 1, 10, 18, 24 and on to 50, then
// one more tick ends the loop. The touch is still down afterwards; the caller lifts it.
void RevealFixture::pullOpen(int id, const std::string& nestPath, double x, double y) {
  touchHandle(id, nestPath);
  moveTo(id, nestPath, x, y);
  for (int i = 0, last = -1; i < 1000 && nest(nestPath).frame() != last; ++i) {
    last = nest(nestPath).frame();
    stage->tick();
  }
}

}  // namespace hideaway::test
