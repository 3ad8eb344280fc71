// SDL events to stage calls: fingers as touch points of their own, the mouse as touch point 0,
// window coordinates to stage coordinates, lifts on leaving, lifecycle and keys.
#include <gtest/gtest.h>

#include "app/input_map.h"
#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

using Log = std::vector<std::string>;

// Feeds hand-made SDL events to an InputMap and checks what comes out at the far end of a running
// stage. An event goes through InputMap to the stage, which calls the handlers here, and each
// handler adds one line of text to a log. Touches holds the book, the stage and the log, and turns
// stage points into the coordinates SDL would report. The tests compare whole logs, so a missing,
// extra or reordered call fails them.
struct Watcher : Behaviour {
  Watcher(ClipRef self, Log& log) : Behaviour(self), log(log) {}
  // Belongs to Touches, so the lines stay readable there and the log must outlive the behaviour.
  Log& log;
  void on(const InputEvent& e) {
    // Indexed by the number of the event's kind, so this order must follow InputKind's. A kind
    // listened to without a name here would read past the end.
    static const char* names[] = {"begin", "end", "out", "press", "tap"};
    log.push_back(std::string(names[int(e.kind)]) + " " + std::string(e.target.name()) + "#" +
                  std::to_string(e.touchId));
  }
  void onApp(const KeyEvent& e) { log.push_back(e.key == Key::Back ? "key back" : "key other"); }
  void onActivate(const KeyEvent&) { log.push_back("activate"); }
  void onDeactivate(const KeyEvent&) { log.push_back("deactivate"); }
  // Kinds left out of this list never reach the log, which is why a finger moving off a pad shows
  // up only as "out".
  void watch(ClipRef target) {
    for (InputKind k : {InputKind::TouchBegin, InputKind::TouchEnd, InputKind::TouchOut,
                        InputKind::Press, InputKind::Tap})
      listen(target, k, &Watcher::on);
  }
  void watchApp() {
    listenApp(AppEvent::Key, &Watcher::onApp);
    listenApp(AppEvent::Activate, &Watcher::onActivate);
    listenApp(AppEvent::Deactivate, &Watcher::onDeactivate);
  }
};

// A 16:9 window of 1136x640 pixels: the stage is scaled by 640/768 and moved right by 141.33.
// root > left (a box over stage 0..100) and right (a box over stage 900..1000)
struct Touches {
  FixtureBook fb;
  Log log;
  // Set by the maker below and owned by the pointer the maker returns, so it is good only while
  // the stage keeps the behaviour.
  Watcher* w = nullptr;
  // Declared after the book and the log, so it is destroyed before them; the watcher inside holds
  // a reference to the log.
  std::unique_ptr<FixtureStage> fs;
  View view = placeStage({1024, 768}, 1136, 640);
  // The order matters: the book is finished before a stage is made from it, and the watcher
  // pointer stays null until the stage has called the maker, so listening is set up last.
  Touches() {
    fb.symbol("root", 1);
    fb.symbol("pad", 1);
    fb.symbol("watcher", 1);
    fb.child("root", "left", "pad");
    fb.child("root", "right", "pad").keys[0].transform.x = 900;
    fb.child("root", "watcher", "watcher");
    fb.box("pad", 0, 0, 100, 100);
    fb.finish();
    fs = std::make_unique<FixtureStage>(
        fb, std::map<std::string, Maker>{{"watcher", [this](ClipRef self) {
              auto b = std::make_unique<Watcher>(self, log);
              w = b.get();
              return b;
            }}});
    fs->stage.start();
    w->watch(fs->at("left"));
    w->watch(fs->at("right"));
    w->watchApp();
  }
  // A finger event at stage point (x, y), in the window fractions SDL reports.
  SDL_Event finger(Uint32 type, SDL_TouchID device, SDL_FingerID id, double x, double y) {
    // Stage (50, 50) is 141.33 + 41.67 = 183 across and 41.67 down in pixels, which SDL would
    // report as about 0.161 and 0.065 of the window.
    Point p = view.toWindow({x, y});
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = float(p.x / view.width);
    e.tfinger.y = float(p.y / view.height);
    return e;
  }
  // Motion and button events use different members of SDL's union, so the type decides which one
  // is filled. Coordinates are cut to whole numbers as in SDL: 466.5 becomes 466, a shift of about
  // a stage unit, so tests aim well inside a pad.
  SDL_Event mouse(Uint32 type, double wx, double wy, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which, e.motion.x = int(wx), e.motion.y = int(wy);
    } else {
      e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = int(wx),
      e.button.y = int(wy);
    }
    return e;
  }
  SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  SDL_Event key(SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
  }
  Stage& stage() { return fs->stage; }
};

TEST(InputMap, TwoFingersAreTwoTouchPointsMappedFromTheWindow) {
  Touches t;
  InputMap in(t.stage(), t.view);
  in.handle(t.finger(SDL_FINGERDOWN, 3, 100, 50, 50));
  in.handle(t.finger(SDL_FINGERDOWN, 3, 200, 950, 50));
  // The second finger begins on its pad but gets no press while the first is still down.
  EXPECT_EQ(t.log, (Log{"begin left#1", "press left#1", "begin right#2"}));
  EXPECT_EQ(in.touchOf(3, 100), 1);
  EXPECT_EQ(in.touchOf(3, 200), 2);
  EXPECT_TRUE(t.stage().touchDown(1) && t.stage().touchDown(2));

  t.log.clear();
  in.handle(t.finger(SDL_FINGERUP, 3, 200, 950, 60));
  // The "out" of the left pad comes from this move. The lift that follows is over neither pad, so
  // it adds nothing, and no tap either. The right finger gets no tap since it never pressed.
  in.handle(t.finger(SDL_FINGERMOTION, 3, 100, 500, 500));  // off the left pad
  in.handle(t.finger(SDL_FINGERUP, 3, 100, 500, 500));
  EXPECT_EQ(t.log, (Log{"end right#2", "out right#2", "out left#1"}));
  EXPECT_FALSE(t.stage().touchDown(1) || t.stage().touchDown(2));

  // A new finger takes the smallest free number again; its lift over the pad is a tap.
  t.log.clear();
  in.handle(t.finger(SDL_FINGERDOWN, 4, 1, 60, 90));
  in.handle(t.finger(SDL_FINGERUP, 4, 1, 60, 90));
  EXPECT_EQ(t.log, (Log{"begin left#1", "press left#1", "end left#1", "out left#1",
                        "tap left#1"}));
}

TEST(InputMap, MouseIsTouchPointZeroAndEventsSdlMadeUpCountOnce) {
  Touches t;
  // A high-density window: 568x320 window coordinates over 1136x640 pixels.
  InputMap in(t.stage(), t.view, 2.0);
  // This point is in pixels; it is halved below because the map was told there are two pixels to a
  // window coordinate.
  Point right = t.view.toWindow({950, 50});
  // SDL can turn touches into mouse events and the mouse into touches, marking them with these two
  // ids. Counting them would make one tap arrive twice.
  in.handle(t.mouse(SDL_MOUSEBUTTONDOWN, right.x / 2, right.y / 2, SDL_TOUCH_MOUSEID));
  in.handle(t.finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 50, 50));
  EXPECT_TRUE(t.log.empty()) << "made-up events count for nothing";

  in.handle(t.mouse(SDL_MOUSEBUTTONDOWN, right.x / 2, right.y / 2));
  // Ten window coordinates are 20 pixels or 24 stage units, so the pointer stays on the right pad
  // (900 to 1000) and the release is still a tap.
  in.handle(t.mouse(SDL_MOUSEMOTION, right.x / 2 + 10, right.y / 2));
  in.handle(t.mouse(SDL_MOUSEBUTTONUP, right.x / 2 + 10, right.y / 2));
  EXPECT_EQ(t.log, (Log{"begin right#0", "press right#0", "end right#0", "out right#0",
                        "tap right#0"}));
  // Asked directly, the mapping takes fractions, so it can be held to a tighter tolerance than the
  // whole-number events above.
  Point p = in.toStage(right.x / 2, right.y / 2);
  EXPECT_NEAR(p.x, 950, 1e-9);
  EXPECT_NEAR(p.y, 50, 1e-9);
}

TEST(InputMap, LeavingTheWindowOrLosingFocusLiftsThePointer) {
  Touches t;
  InputMap in(t.stage(), t.view);
  Point left = t.view.toWindow({50, 50});
  in.handle(t.mouse(SDL_MOUSEBUTTONDOWN, left.x, left.y));
  in.handle(t.windowEvent(SDL_WINDOWEVENT_LEAVE));
  EXPECT_FALSE(t.stage().touchDown(0));
  in.handle(t.mouse(SDL_MOUSEBUTTONUP, left.x, left.y));
  // Lifted where it last was (a drag ends where the finger left it).
  EXPECT_EQ(t.log, (Log{"begin left#0", "press left#0", "end left#0", "out left#0", "tap left#0"}))
      << "the lift after leaving does nothing more";

  t.log.clear();
  in.handle(t.finger(SDL_FINGERDOWN, 3, 9, 50, 50));
  // The finger must be lifted before the stage is told to deactivate, so "deactivate" comes last
  // in the log.
  in.handle(t.windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(t.stage().touchDown(1));
  EXPECT_EQ(t.log, (Log{"begin left#1", "press left#1", "end left#1", "out left#1", "tap left#1",
                        "deactivate"}));
}

TEST(InputMap, LifecycleReachesTheStageOncePerChangeAndKeysAreBackOrOther) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    Log expected;
  };
  // One stage and one map serve all the rows, so the rows depend on their order: the first leaves
  // the book inactive, the second wakes it, and the third needs it awake to show that a further
  // focus event does nothing.
  Touches t;
  auto app = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  };
  const Case cases[] = {
      {"focus lost, then background", {t.windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), app(SDL_APP_DIDENTERBACKGROUND)}, {"deactivate"}},
      {"foreground, then focus", {app(SDL_APP_DIDENTERFOREGROUND), t.windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, {"activate"}},
      {"focus gained while active", {t.windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, {}},
      {"minimised and restored", {t.windowEvent(SDL_WINDOWEVENT_MINIMIZED), t.windowEvent(SDL_WINDOWEVENT_RESTORED)}, {"deactivate", "activate"}},
      {"escape", {t.key(SDLK_ESCAPE)}, {"key back"}},
      {"android back", {t.key(SDLK_AC_BACK)}, {"key back"}},
      {"another key, and its repeat", {t.key(SDLK_SPACE), t.key(SDLK_SPACE, true)}, {"key other"}},
  };
  InputMap in(t.stage(), t.view);
  for (const Case& c : cases) {
    t.log.clear();
    for (const SDL_Event& e : c.events) EXPECT_TRUE(in.handle(e)) << c.name;
    EXPECT_EQ(t.log, c.expected) << c.name;
  }
  // False is the one answer that means close; every event in the table above returned true.
  EXPECT_FALSE(in.handle(app(SDL_QUIT))) << "quit closes the window";

  // Where Back is the platform's (a desktop), Escape and Back close the book and reach no
  // handler of the book's; other keys still do.
  InputMap desktop(t.stage(), t.view, 1, true);
  for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    t.log.clear();
    EXPECT_FALSE(desktop.handle(t.key(back))) << back;
    // The empty log shows the key was stopped in the map and did not also reach the book.
    EXPECT_EQ(t.log, Log{}) << back;
  }
  t.log.clear();
  EXPECT_TRUE(desktop.handle(t.key(SDLK_SPACE)));
  EXPECT_EQ(t.log, Log{"key other"});
}

}  // namespace
}  // namespace hideaway::test
