// --events files: what is understood, and the real SDL events each line pushes at its tick.
#include <gtest/gtest.h>

#include "app/event_script.h"
#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

// Keeps SDL's event subsystem up for one test. The flush empties the process-wide queue, so events
// left from earlier cannot upset the exact counts checked below.
struct SdlEvents {
  SdlEvents() { SDL_InitSubSystem(SDL_INIT_EVENTS); SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
  ~SdlEvents() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
  // Drains the queue, so each call returns just what was pushed since the one before.
  std::vector<SDL_Event> take() {
    std::vector<SDL_Event> out;
    // SDL may put its own poll sentinel in the queue while polling; counted, it would break the
    // size checks.
    for (SDL_Event e; SDL_PollEvent(&e);)
      if (e.type != SDL_POLLSENTINEL) out.push_back(e);
    return out;
  }
};

TEST(EventScript, BadLinesAreRefusedNamingTheLine) {
  struct Case {
    const char* line;
    const char* says;
  };
  // Each `says` is a fragment of the expected message, so the wording around it may change freely.
  const Case cases[] = {
      {"mouse down 10 20", "tick count"},
      {"-3 quit", "tick count"},
      {"2.5 quit", "tick count"},
      {"4", "an event must follow"},
      {"4 jump", "unknown event 'jump'"},
      {"4 mouse press 1 2", "'press' is not one of"},
      {"4 mouse down 1", "expected: TICK mouse"},
      {"4 finger down one 1 2", "'one' is not a number"},
      {"4 key enter", "'enter' is not one of"},
      {"4 shot", "expected: TICK shot"},
  };
  for (const Case& c : cases) {
    EventScript s;
    std::string error;
    EXPECT_FALSE(s.add(7, c.line, error)) << c.line;
    EXPECT_NE(error.find("line 7"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " gave: " << error;
  }
  EventScript ok;
  std::string error;
  EXPECT_TRUE(ok.add(1, "# a comment", error));
  EXPECT_TRUE(ok.add(2, "", error));
  EXPECT_TRUE(ok.done()) << "comments and blank lines queue nothing";
}

TEST(EventScript, EventsArePushedWhenTheirTickComesInFileOrder) {
  // root > bell (a button 100x100 at stage 200, 100), in a 16:9 window of 1136x640 pixels
  // shown at 568x320 window coordinates.
  FixtureBook fb;
  fb.symbol("root", 1);
  fb.symbol("bell", 1).button = true;
  Placement& bell = fb.child("root", "bell", "bell");
  bell.keys[0].transform.x = 200, bell.keys[0].transform.y = 100;
  fb.box("bell", 0, 0, 100, 100);
  fb.finish();
  FixtureStage fs(fb);
  fs.stage.start();
  View view = placeStage({1024, 768}, 1136, 640);

  SdlEvents sdl;
  EventScript s;
  std::string error;
  // Tick 5 comes before tick 0 here on purpose: the tick decides when a line fires, and file order
  // counts only among lines of the same tick.
  for (const char* line : {"5 key escape", "0 finger down 3 284 160", "5 shot a.png",
                           "5 press bell", "5 press nothing.here", "5 quit", "9 app background"})
    ASSERT_TRUE(s.add(1, line, error)) << error;
  std::vector<std::string> warnings;
  // Ticks 0 to 3 are never asked for, yet the tick 0 finger must still come out at 4. 42 is the
  // window id the events carry, and 0.5 turns pixels into window coordinates: 1136 becomes 568.
  EXPECT_TRUE(s.due(4, fs.stage, view, 42, 0.5, warnings).empty());
  std::vector<SDL_Event> first = sdl.take();
  // An ASSERT, since indexing an empty vector next would be undefined.
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].type, SDL_FINGERDOWN);
  EXPECT_EQ(first[0].tfinger.fingerId, 3);
  EXPECT_FLOAT_EQ(first[0].tfinger.x, 0.5f) << "284 of 568 window coordinates";
  EXPECT_FLOAT_EQ(first[0].tfinger.y, 0.5f);

  // Five lines fall due: the shot comes back as a name, the missing press only warns, and key (1),
  // bell press (down and up) and quit (1) make four events.
  EXPECT_EQ(s.due(5, fs.stage, view, 42, 0.5, warnings), std::vector<std::string>{"a.png"});
  std::vector<SDL_Event> at5 = sdl.take();
  ASSERT_EQ(at5.size(), 4u);
  EXPECT_EQ(at5[0].type, SDL_KEYDOWN);
  EXPECT_EQ(at5[0].key.keysym.sym, SDLK_ESCAPE);
  EXPECT_EQ(at5[1].type, SDL_MOUSEBUTTONDOWN);
  EXPECT_EQ(at5[2].type, SDL_MOUSEBUTTONUP);
  // The bell's centre, stage (250, 150), in window coordinates.
  Point centre = view.toWindow({250, 150});
  EXPECT_EQ(at5[1].button.x, int(centre.x * 0.5));
  EXPECT_EQ(at5[1].button.y, int(centre.y * 0.5));
  EXPECT_EQ(at5[1].button.windowID, 42u);
  EXPECT_EQ(at5[3].type, SDL_QUIT);
  // The list is shared by both calls so far, so one entry also shows that tick 4 warned of
  // nothing.
  ASSERT_EQ(warnings.size(), 1u) << "the press on a missing path is skipped, and said";
  EXPECT_NE(warnings[0].find("nothing"), std::string::npos);
  EXPECT_FALSE(s.done());
  s.due(9, fs.stage, view, 42, 0.5, warnings);
  EXPECT_EQ(sdl.take().at(0).type, SDL_APP_DIDENTERBACKGROUND);
  EXPECT_TRUE(s.done());
}

}  // namespace
}  // namespace hideaway::test
