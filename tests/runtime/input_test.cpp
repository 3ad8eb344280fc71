// Touch points, hit testing with the input flags, bubbling, drags, presses and taps.
#include <gtest/gtest.h>

#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

using Log = std::vector<std::string>;

// Records every input event on the clips it listens to as "KIND target@current".
struct Recorder : ScriptedBehaviour {
  Recorder(ClipRef self, Log& log) : ScriptedBehaviour(self), log(log) {}
  Log& log;
  void on(const InputEvent& e) {
    static const char* names[] = {"begin", "end", "out", "press", "tap"};
    log.push_back(std::string(names[int(e.kind)]) + " " + std::string(e.target.name()) + "@" +
                  std::string(e.current.name()) + "#" + std::to_string(e.touchId));
  }
  void listenAll(ClipRef target) {
    for (InputKind k : {InputKind::TouchBegin, InputKind::TouchEnd, InputKind::TouchOut,
                        InputKind::Press, InputKind::Tap})
      listen(target, k, &Recorder::on);
  }
};

// root > panel (a clip with a box 0..100) > handle (a clip with a box at 10..30)
//      > cover (a box clip over the handle's area)
struct InputFixture {
  FixtureBook fb;
  Log log;
  Recorder* recorder = nullptr;
  std::unique_ptr<FixtureStage> fs;
  InputFixture() {
    fb.symbol("root", 1);
    fb.symbol("panel", 1);
    fb.symbol("handle", 1);
    fb.symbol("cover", 1);
    fb.symbol("listener", 1);
    fb.child("root", "panel", "panel");
    fb.child("root", "cover", "cover");
    fb.child("root", "listener", "listener");
    fb.box("panel", 0, 0, 100, 100);
    fb.child("panel", "handle", "handle").keys[0].transform.x = 10;
    fb.box("handle", 0, 0, 20, 20);
    fb.box("cover", 200, 0, 50, 50);
    fb.finish();
    fs = std::make_unique<FixtureStage>(
        fb, std::map<std::string, Maker>{{"listener", [this](ClipRef self) {
              auto r = std::make_unique<Recorder>(self, log);
              recorder = r.get();
              return r;
            }}});
    fs->stage.start();
  }
  ClipRef at(const std::string& p) { return fs->at(p); }
  Stage& stage() { return fs->stage; }
};

TEST(Input, HitTestFollowsTheInputFlags) {
  InputFixture f;
  struct Case {
    bool panelSelf, panelChildren, handleSelf;
    Point p;
    std::string hit;  // instance name, "" for nothing, "root" for the root's own leaves
  };
  std::vector<Case> cases = {
      {true, true, true, {15, 5}, "handle"},     // topmost clip under the point
      {true, true, true, {50, 50}, "panel"},     // the panel's own box
      {true, true, false, {15, 5}, "panel"},     // handle input off: through to the panel
      {true, false, true, {15, 5}, "panel"},     // children off: the panel takes the subtree
      {false, true, true, {15, 5}, "handle"},    // panel off itself, children still take
      {false, true, true, {50, 50}, ""},         // ...but its own box takes nothing
      {false, false, true, {15, 5}, ""},         // both off: the whole subtree is transparent
      {true, true, true, {150, 150}, ""},        // nothing there
  };
  for (const Case& c : cases) {
    f.at("panel").setInput(c.panelSelf);
    f.at("panel").setInputChildren(c.panelChildren);
    f.at("panel.handle").setInput(c.handleSelf);
    ClipRef hit = f.stage().hitTest(c.p);
    EXPECT_EQ(std::string(hit.name()), c.hit)
        << c.panelSelf << c.panelChildren << c.handleSelf << " at " << c.p.x << "," << c.p.y;
  }
  f.at("panel").setInput(true);
  f.at("panel").setInputChildren(true);
  f.at("panel").setVisible(false);
  EXPECT_FALSE(f.stage().hitTest({15, 5})) << "hidden clips take nothing";
}

TEST(Input, EventsBubbleAndRegistrationIsIdempotent) {
  InputFixture f;
  f.recorder->listenAll(f.at("panel"));
  f.recorder->listenAll(f.at("panel"));  // again: no further effect
  f.recorder->listenAll(f.at("panel.handle"));
  f.stage().touchBegin(0, {15, 5});
  f.stage().touchEnd(0);
  EXPECT_EQ(f.log, (Log{"begin handle@handle#0", "begin handle@panel#0", "press handle@handle#0",
                        "press handle@panel#0", "end handle@handle#0", "end handle@panel#0",
                        "out handle@handle#0", "out handle@panel#0", "tap handle@handle#0",
                        "tap handle@panel#0"}));
}

TEST(Input, PressesAndTapsComeFromThePrimaryTouchPointOnly) {
  InputFixture f;
  f.recorder->listenAll(f.at("panel.handle"));
  f.stage().touchBegin(1, {50, 50});  // primary, on the panel
  f.stage().touchBegin(2, {15, 5});   // second finger on the handle: no press
  f.stage().touchEnd(2);
  EXPECT_EQ(f.log, (Log{"begin handle@handle#2", "end handle@handle#2", "out handle@handle#2"}));
  f.stage().touchEnd(1);
  f.log.clear();
  // Down on the handle, up elsewhere: a press but no tap, and a touch out on leaving.
  f.stage().touchBegin(3, {15, 5});
  f.stage().touchMove(3, {60, 60});
  f.stage().touchEnd(3);
  EXPECT_EQ(f.log, (Log{"begin handle@handle#3", "press handle@handle#3", "out handle@handle#3"}));
}

TEST(Input, DragKeepsTheFingerOffsetAndLiftReleasesTheDraggedClipEvenUnderAnother) {
  InputFixture f;
  f.recorder->listenAll(f.at("panel.handle"));
  ClipRef handle = f.at("panel.handle");
  f.stage().touchBegin(7, {15, 5});  // 5 right of the handle's origin (10, 0)
  f.stage().startTouchDrag(7, handle);
  f.stage().touchMove(7, {215, 25});  // over the cover, which lies above
  EXPECT_DOUBLE_EQ(handle.x(), 210);
  EXPECT_DOUBLE_EQ(handle.y(), 20);
  EXPECT_EQ(std::string(f.stage().hitTest({215, 25}).name()), "cover");
  f.log.clear();
  f.stage().touchEnd(7);
  // The dragged handle counts as under the finger: the lift is its touch out (and, since it
  // went down and up on the handle, a tap).
  EXPECT_EQ(f.log, (Log{"end handle@handle#7", "out handle@handle#7", "tap handle@handle#7"}));
  f.stage().touchBegin(8, {5, 5});
  f.stage().touchMove(8, {300, 300});
  EXPECT_DOUBLE_EQ(handle.x(), 210) << "the drag ended with its touch point";
}

TEST(Input, SlidingOffATargetIsATouchOut) {
  InputFixture f;
  f.recorder->listenAll(f.at("panel.handle"));
  f.stage().touchBegin(0, {50, 50});
  f.stage().touchMove(0, {15, 5});  // onto the handle: nothing (no begin on sliding in)
  f.stage().touchMove(0, {16, 6});
  f.stage().touchMove(0, {50, 50});  // off it
  EXPECT_EQ(f.log, (Log{"out handle@handle#0"}));
}


TEST(Input, TheInputWatchIsToldOfEachCallFromOutsideOnce) {
  InputFixture f;
  Log told;
  f.stage().watchInput([&](const InputCall& c) {
    static const char* kinds[] = {"begin", "move", "end", "key", "activate", "deactivate"};
    told.push_back(std::string(kinds[int(c.kind)]) + " " + std::to_string(c.id) + " " +
                   std::to_string(int(c.at.x)) + "," + std::to_string(int(c.at.y)));
  });
  f.stage().touchBegin(1, {15, 5});
  // A begin for a point already down is a move inside the stage: told once, as the begin.
  f.stage().touchBegin(1, {16, 5});
  f.stage().touchMove(1, {50, 50});
  f.stage().touchEnd(1);
  f.stage().key(Key::Back);
  f.stage().deactivate();
  f.stage().activate();
  f.stage().tick();
  EXPECT_EQ(told, (Log{"begin 1 15,5", "begin 1 16,5", "move 1 50,50", "end 1 0,0", "key 0 0,0",
                       "deactivate 0 0,0", "activate 0 0,0"}));
  f.stage().watchInput({});
  f.stage().touchBegin(2, {15, 5});
  EXPECT_EQ(told.size(), 7u);
}

}  // namespace
}  // namespace hideaway::test
