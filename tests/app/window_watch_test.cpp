// The window's loop watched from outside (the idle benchmark's hook): the watch sees every
// pass with the stage and the frames presented so far, and ends the loop when it says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/front_end.h"
#include "runtime/runtime.h"

namespace hideaway {
namespace {

const std::string kChime = std::string(HIDEAWAY_TEST_DIR) + "/app/books/chime";

TEST(WindowWatch, EndsTheLoopWhenItSaysSo) {
  // The offscreen driver and the dummy audio driver come from the tests' environment.
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  struct Case {
    long stopAt;  // the watch ends the loop once the stage has run this many ticks
    long minPresents;
  };
  for (const Case& c : {Case{0, 0}, Case{30, 1}}) {
    SCOPED_TRACE(c.stopAt);
    Options options;
    options.content = kChime;
    long passes = 0, ticks = -1, presents = -1;
    const int code = runWindow(options, [&](Stage& stage, long shown) {
      ++passes;
      ticks = stage.ticks();
      presents = shown;
      return stage.ticks() < c.stopAt;
    });
    ASSERT_EQ(code, 0);
    // A pass runs at most a few ticks of catch-up: the loop stopped at the pass that said so.
    EXPECT_GE(ticks, c.stopAt);
    EXPECT_LE(ticks, c.stopAt + 4);
    if (c.stopAt == 0) {
      EXPECT_EQ(passes, 1);
    }
    EXPECT_GE(presents, c.minPresents);
  }
}

}  // namespace
}  // namespace hideaway
