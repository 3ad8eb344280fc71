// The timeline rules: spans, frame entry order, go-tos from scripts, wrap, the advance pass.
#include <gtest/gtest.h>

#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

using Log = std::vector<std::string>;

// A behaviour that logs "CLASS:FRAME" on every frame entered, with optional extra scripts.
struct Logger : ScriptedBehaviour {
  // The log is held by reference, so it has to outlive the stage that owns the behaviour.
  Logger(ClipRef self, Log& log) : ScriptedBehaviour(self) {
    std::string cls(self.className());
    // The range is far longer than any fixture timeline, so every frame entered is logged.
    // `this->` is needed because the constructor's parameter hides the method self().
    script(1, 100000, [this, &log, cls] { log.push_back(cls + ":" + std::to_string(this->self().frame())); });
  }
};

Maker logger(Log& log, std::function<void(Logger&)> extra = {}) {
  return [&log, extra](ClipRef self) {
    auto b = std::make_unique<Logger>(self, log);
    // The extra scripts are added after the logging one from the constructor. The expected logs
    // rely on this: a frame's own entry comes before whatever its script does, such as a go-to.
    if (extra) extra(*b);
    return b;
  };
}

// Steps through one and a bit rounds of an 8-frame root: 1 to 8, then 1 to 3 again, so that the
// kid's span 3..5 is entered twice.
TEST(Timeline, SpanCreatesKeepsAndRemovesChildren) {
  FixtureBook fb;
  fb.symbol("root", 8);
  fb.symbol("kid", 10);
  fb.child("root", "kid", "kid", 3, 5);
  fb.finish();
  FixtureStage fs(fb);
  fs.stage.start();
  struct Case { int rootFrame; bool exists; int kidFrame; };
  // The kid is created at its frame 1 on entering 3, plays on while the span lasts, and a new
  // one starts from frame 1 when the span is entered again.
  std::vector<Case> cases = {{1, false, 0}, {2, false, 0}, {3, true, 1}, {4, true, 2},
                             {5, true, 3},  {6, false, 0}, {7, false, 0}, {8, false, 0},
                             {1, false, 0}, {2, false, 0}, {3, true, 1}};
  ClipId first;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Step 0 checks the state that start() leaves, before any tick.
    if (i) fs.stage.tick();
    ClipRef kid = fs.at("kid");
    ASSERT_EQ(fs.stage.root().frame(), cases[i].rootFrame) << "step " << i;
    EXPECT_EQ(bool(kid), cases[i].exists) << "root frame " << cases[i].rootFrame;
    if (kid) {
      EXPECT_EQ(kid.frame(), cases[i].kidFrame) << "root frame " << cases[i].rootFrame;
      // Only the first pass through frame 3 sets this. The second pass, after the wrap, must leave
      // it alone, or the comparison after the loop would hold the new kid against itself.
      if (cases[i].rootFrame == 3 && !first) first = kid.id();
      if (cases[i].rootFrame == 4) {
        EXPECT_EQ(kid.id(), first) << "same instance within the span";
      }
    }
  }
  EXPECT_NE(fs.at("kid").id(), first) << "re-entering the span makes a new instance";
  // The id of the removed instance is not handed on to the new kid: looked up now, it gives a ref
  // that is not alive.
  EXPECT_FALSE(fs.stage.ref(first).alive());
}

TEST(Timeline, ParentScriptRunsBeforeChildrenAndGrandchildrenExist) {
  FixtureBook fb;
  fb.symbol("root", 2);
  fb.symbol("a", 1);
  fb.symbol("b", 1);
  fb.child("root", "a", "a");
  fb.child("a", "b", "b");
  fb.finish();
  Log log;
  bool grandchildSeen = false;
  FixtureStage fs(fb, {{"root", logger(log, [&](Logger& l) {
                          // Runs inside root's frame 1 script, before the scripts of a and b have
                          // logged anything, yet the path down to the grandchild already resolves.
                          l.script(1, [&] { grandchildSeen = bool(l.self().path("a.b")); });
                        })},
                       {"a", logger(log)},
                       {"b", logger(log)}});
  fs.stage.start();
  EXPECT_EQ(log, (Log{"root:1", "a:1", "b:1"}));
  EXPECT_TRUE(grandchildSeen);
}

TEST(Timeline, GotoLandsAtOnceAndRunsTheLandingScriptBeforeReturning) {
  FixtureBook fb;
  fb.symbol("root", 10);
  fb.finish();
  Log log;
  FixtureStage fs(fb, {{"root", logger(log, [&](Logger& l) {
                          // Frame 2 goes to 5, whose script goes on to 7: a chain from scripts.
                          l.script(2, [&] { l.self().gotoAndStop(5); log.push_back("after 5"); });
                          l.script(5, [&] { l.self().gotoAndPlay(7); log.push_back("after 7"); });
                        })}});
  fs.stage.start();
  fs.stage.tick();
  // The go-tos nest like calls: frame 5's script runs inside gotoAndStop(5), and frame 7's inside
  // gotoAndPlay(7). So the lines after the calls are reached innermost first, "after 7" before
  // "after 5".
  EXPECT_EQ(log, (Log{"root:1", "root:2", "root:5", "root:7", "after 7", "after 5"}));
  EXPECT_EQ(fs.stage.root().frame(), 7);
  // The innermost go-to was the last to take effect, so its play stands although the outer one was
  // a stop.
  EXPECT_TRUE(fs.stage.root().playing());
  // Landed this tick: it did not also advance. Next tick it plays on from 7.
  fs.stage.tick();
  EXPECT_EQ(fs.stage.root().frame(), 8);
}

TEST(Timeline, GotoEdgeCases) {
  FixtureBook fb;
  fb.symbol("root", 5);
  fb.finish();
  Log log;
  FixtureStage fs(fb, {{"root", logger(log)}});
  fs.stage.start();
  ClipRef r = fs.stage.root();
  r.gotoAndStop(3);
  // Drops the entries for frames 1 and 3, so that an empty log below proves the repeated go-to ran
  // no script.
  log.clear();
  r.gotoAndStop(3);
  EXPECT_TRUE(log.empty()) << "a go-to to the frame shown runs nothing";
  r.gotoAndStop(99);
  EXPECT_EQ(r.frame(), 5) << "beyond the last frame lands on the last";
  EXPECT_EQ(log, (Log{"root:5"}));
  r.gotoAndStop(-4);
  // A frame below 1 lands on 1, as one beyond the end lands on the last.
  EXPECT_EQ(r.frame(), 1);
}

TEST(Timeline, PlayingClipWrapsAndOneFrameClipNeverAdvances) {
  FixtureBook fb;
  fb.symbol("root", 3);
  fb.symbol("still", 1);
  fb.child("root", "still", "still");
  fb.finish();
  Log log;
  FixtureStage fs(fb, {{"root", logger(log)}, {"still", logger(log)}});
  fs.stage.start();
  for (int i = 0; i < 4; ++i) fs.stage.tick();
  // Four ticks take root through 2, 3, 1 and 2. The still clip logs once only: its one frame is
  // never entered again, and root's wrap does not make it anew.
  EXPECT_EQ(log, (Log{"root:1", "still:1", "root:2", "root:3", "root:1", "root:2"}));
}

TEST(Timeline, ClipsCreatedOrLandedThisTickDoNotAdvance) {
  FixtureBook fb;
  fb.symbol("root", 4);
  fb.symbol("kid", 10);
  fb.symbol("other", 10);
  fb.child("root", "kid", "kid", 2, 4);
  fb.child("root", "other", "other");
  fb.finish();
  Log log;
  FixtureStage fs(fb);
  fs.stage.start();
  fs.stage.tick();  // root 2: kid created during the advance pass
  EXPECT_EQ(fs.at("kid").frame(), 1);
  fs.stage.tick();
  EXPECT_EQ(fs.at("kid").frame(), 2);

  // A go-to from a tick handler lands; the pass then leaves that clip alone.
  struct Jumper : ScriptedBehaviour {
    using ScriptedBehaviour::ScriptedBehaviour;
    // Moves a sibling, not its own clip, so the landing happens on a clip that the advance pass
    // still has to visit.
    void jump() { self().parent().child("other").gotoAndPlay(6); }
  };
  FixtureBook fb2;
  fb2.symbol("root", 1);
  fb2.symbol("other", 10);
  fb2.symbol("jumper", 1);
  fb2.child("root", "other", "other");
  fb2.child("root", "jumper", "jumper");
  fb2.finish();
  FixtureStage fs2(fb2, {{"jumper", [](ClipRef self) {
                            auto b = std::make_unique<Jumper>(self);
                            b->tickHandler(&Jumper::jump);
                            return b;
                          }}});
  fs2.stage.start();
  fs2.stage.tick();
  EXPECT_EQ(fs2.at("other").frame(), 6) << "landed on 6 and did not advance past it";
  // The handler runs again and asks for 6, which is already shown. Nothing lands, so the pass
  // moves the clip on to 7.
  fs2.stage.tick();
  EXPECT_EQ(fs2.at("other").frame(), 7) << "a go-to to the frame shown is no landing";
  // Now the clip shows 7, so the same go-to does land on 6 and the advance is skipped once more.
  fs2.stage.tick();
  EXPECT_EQ(fs2.at("other").frame(), 6);
}

TEST(Timeline, TickHandlersRunInRegistrationOrderAndNewOnesFromTheNextTick) {
  FixtureBook fb;
  fb.symbol("root", 1);
  fb.symbol("h", 1);
  fb.child("root", "h1", "h");
  fb.child("root", "h2", "h");
  fb.finish();
  Log log;
  struct H : ScriptedBehaviour {
    H(ClipRef s, Log& l) : ScriptedBehaviour(s), log(l) {}
    Log& log;
    void run() {
      log.push_back(std::string(self().name()));
      // Registers a handler while the handlers are being run. It is called on each of h1's runs,
      // yet the second tick logs "late" once.
      if (self().name() == "h1") tickHandler(&H::late);
    }
    void late() { log.push_back("late"); }
  };
  auto make = [&](ClipRef self) {
    auto b = std::make_unique<H>(self, log);
    b->tickHandler(&H::run);
    b->tickHandler(&H::run);  // twice: no further effect
    return b;
  };
  FixtureStage fs(fb, {{"h", make}});
  fs.stage.start();
  fs.stage.tick();
  EXPECT_EQ(log, (Log{"h1", "h2"}));
  log.clear();
  fs.stage.tick();
  // "late" was registered after both run handlers, so it comes last, behind h2, though it belongs
  // to h1.
  EXPECT_EQ(log, (Log{"h1", "h2", "late"}));
}

TEST(Timeline, EndlessGotoChainStopsWithOneFaultNamingClipAndFrame) {
  FixtureBook fb;
  fb.symbol("root", 3);
  fb.finish();
  FixtureStage fs(fb, {{"root", [](ClipRef self) {
                          auto b = std::make_unique<ScriptedBehaviour>(self);
                          ScriptedBehaviour* p = b.get();
                          // Frames 2 and 3 send the clip to each other, so the chain never ends by
                          // itself. The tick returns only because the stage cuts it off and
                          // records a fault.
                          p->script(2, [p] { p->self().gotoAndStop(3); });
                          p->script(3, [p] { p->self().gotoAndStop(2); });
                          return b;
                        }}});
  fs.stage.start();
  fs.stage.tick();
  EXPECT_NE(fs.stage.fault().find("clip root"), std::string::npos) << fs.stage.fault();
  EXPECT_NE(fs.stage.fault().find("frame"), std::string::npos);
  fs.stage.tick();  // a stopped book ticks no more
}

TEST(Timeline, RemovingTheClipWhoseScriptRunsIsSafe) {
  FixtureBook fb;
  fb.symbol("root", 2);
  fb.symbol("kid", 3);
  fb.child("root", "kid", "kid", 1, 1);
  fb.finish();
  bool afterRemoval = false;
  ClipRef seen;
  FixtureStage fs(fb, {{"kid", [&](ClipRef self) {
                          auto b = std::make_unique<ScriptedBehaviour>(self);
                          ScriptedBehaviour* p = b.get();
                          // Frame 2 is used so that the removal happens in a tick's advance pass,
                          // not while the stage starts.
                          p->script(2, [&, p] {
                            seen = p->self();
                            p->self().parent().gotoAndStop(2);  // removes this very clip
                            // The script still reads its behaviour through p after the clip is
                            // gone, so the behaviour must last until the script returns. A ref to
                            // a removed clip reports frame 0.
                            afterRemoval = !p->self().alive() && p->self().frame() == 0;
                          });
                          return b;
                        }}});
  fs.stage.start();
  // Root has two frames and the kid lives on the first only. Left playing, root would itself enter
  // 2 on the tick and take the kid away without the script's doing.
  fs.stage.root().stop();
  fs.stage.tick();
  EXPECT_TRUE(afterRemoval);
  EXPECT_FALSE(seen.alive());
  EXPECT_FALSE(fs.at("kid"));
}

TEST(Timeline, ScriptedTransformIsNoLongerTweened) {
  FixtureBook fb;
  fb.symbol("root", 11);
  fb.symbol("kid", 1);
  Placement& p = fb.child("root", "kid", "kid");
  Keyframe k;
  // From x 0, y 0 on frame 1 to 100, 50 on frame 11 is ten steps, so each tick adds 10 to x and 5
  // to y.
  k.frame = 11;
  k.transform.x = 100;
  k.transform.y = 50;
  p.keys.push_back(k);
  fb.finish();
  FixtureStage fs(fb);
  fs.stage.start();
  fs.stage.tick();
  EXPECT_DOUBLE_EQ(fs.at("kid").x(), 10);
  EXPECT_DOUBLE_EQ(fs.at("kid").y(), 5);
  // Setting x takes only x from the timeline. On frame 3 the tween would put it at 20, while y
  // goes on to 10.
  fs.at("kid").setX(-3);
  fs.stage.tick();
  EXPECT_DOUBLE_EQ(fs.at("kid").x(), -3) << "x was taken by a script";
  EXPECT_DOUBLE_EQ(fs.at("kid").y(), 10) << "y still follows the timeline";
}

}  // namespace
}  // namespace hideaway::test

namespace hideaway::test {
namespace {

TEST(Timeline, AChildSentOnByItsParentsScriptStillSetsUpFirst) {
  FixtureBook fb;
  fb.symbol("root", 2);
  fb.symbol("nest", 30);
  fb.child("root", "nest", "nest", 2, 2);
  fb.finish();
  Log log;
  FixtureStage fs(fb, {{"root", logger(log, [&](Logger& l) {
                          // The nest is created as root enters 2, so this go-to reaches it before
                          // its own frame 1 script has run.
                          l.script(2, [&] { l.self().child("nest").gotoAndPlay(10); });
                        })},
                       {"nest", logger(log, [](Logger& l) {
                          // The stop would win if this set-up ran after the go-to. Running it
                          // first, on frame 1, lets the later gotoAndPlay(10) decide.
                          l.script(1, [&l] { l.self().stop(); });
                        })}});
  fs.stage.start();
  fs.stage.tick();
  EXPECT_EQ(log, (Log{"root:1", "root:2", "nest:1", "nest:10"}));
  EXPECT_TRUE(fs.at("nest").playing()) << "the go-to's play stands after the set-up's stop";
}

}  // namespace
}  // namespace hideaway::test
