// The root's start-up run through the real book: frames 1 to 13, the wait for the preloader,
// the hand-off to frame 14 and the layout frame of the device class.
#include <gtest/gtest.h>

#include <cmath>

#include "support/real_book.h"

namespace hideaway::test {
namespace {

DeviceInfo device(Size screen, std::string arch = "x86_64") {
  DeviceInfo d;
  d.screen = d.fullScreen = screen;
  d.arch = std::move(arch);
  return d;
}

// Tick by tick: the root plays 1..13 and halts; the preloader plays on and fills the cache on
// its even frames 4..44; the root leaves frame 13 on the tick after the preloader's frame 76,
// never before, and lands on its layout frame in that same tick.
TEST(RootTimeline, HandOffTickByTick) {
  BookRun run;
  ClipRef root = run.stage.root();
  ClipRef preloader = run.at("preloader");
  ASSERT_TRUE(preloader);
  int tickOf76 = -1, tickLeft13 = -1;
  for (int tick = 0; tick <= 80; ++tick) {
    if (tick) run.ticks(1);
    SCOPED_TRACE("after tick " + std::to_string(tick));
    const int pf = preloader.frame();
    ASSERT_EQ(pf, tick + 1) << "the preloader plays one frame per tick from its frame 1";
    if (pf == 76) tickOf76 = tick;
    const int drawn = pf < 4 ? 0 : std::min(21, (pf - 2) / 2);
    EXPECT_EQ(run.field("", "cachedData"), drawn);
    EXPECT_EQ(run.stage.rasteriser().draws(), static_cast<std::size_t>(drawn));
    if (tick < 12) {
      EXPECT_EQ(root.frame(), tick + 1);
      EXPECT_TRUE(root.playing());
    } else if (tickOf76 < 0 || tick == tickOf76) {
      EXPECT_EQ(root.frame(), 13) << "waiting";
      // The preloader's frame 76 plays the root, which moves on only at the next tick.
      EXPECT_EQ(root.playing(), tick == tickOf76);
    } else {
      EXPECT_EQ(root.frame(), 15) << "frame 14 went straight on to the iPad layout";
      EXPECT_FALSE(root.playing());
      if (tickLeft13 < 0) tickLeft13 = tick;
    }
  }
  EXPECT_EQ(tickOf76, 75);
  EXPECT_EQ(tickLeft13, tickOf76 + 1);
}

// A play before the root has halted on its frame 13 changes nothing: it still halts there.
TEST(RootTimeline, EarlyPlayDoesNotSkipTheWait) {
  BookRun run;
  run.ticks(5);
  run.stage.root().play();
  run.ticks(20);
  EXPECT_EQ(run.stage.root().frame(), 13);
  EXPECT_FALSE(run.stage.root().playing());
  EXPECT_EQ(run.at("preloader").frame(), 26);
}

// The layout frame of each device class: quality, controls at the visible edges, the forward
// arrow's entrance begun and the back arrow at rest.
TEST(RootTimeline, LayoutFramePlacesTheControls) {
  struct Case {
    Size screen;
    int frame;
    RenderQuality quality;
    double farLeft, farRight;
  };
  const Case cases[] = {
      {{1024, 768}, 15, RenderQuality::High, 0, 1024},
      {{1136, 640}, 25, RenderQuality::Low, -169.6, 1193.6},
      {{960, 640}, 35, RenderQuality::Low, -64, 1088},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
    BookRun run(device(c.screen));
    // Something other than the layout frame's choice, to see that it sets it.
    run.stage.quality = c.quality == RenderQuality::High ? RenderQuality::Low
                                                         : RenderQuality::High;
    run.untilLayout();
    ClipRef root = run.stage.root();
    ASSERT_EQ(root.frame(), c.frame);
    EXPECT_EQ(run.stage.quality, c.quality);
    for (const char* left : {"soundbutt", "soundtoggle", "rewind", "rewindbutt"})
      EXPECT_NEAR(run.at(left).x(), c.farLeft, 1e-9) << left;
    EXPECT_NEAR(run.at("forward").x(), c.farRight, 1e-9);
    EXPECT_EQ(run.at("forward").frame(), run.at("forward").labelFrame("in"));
    EXPECT_TRUE(run.at("forward").playing());
    EXPECT_EQ(run.at("rewind").frame(), 1);
    EXPECT_FALSE(run.at("splash")) << "the start-up frames are over";

    // The root stays on its layout frame; the forward arrow goes on with its entrance.
    run.ticks(10);
    EXPECT_EQ(root.frame(), c.frame);
    EXPECT_EQ(run.at("forward").frame(), run.at("forward").labelFrame("in") + 10);
    EXPECT_NEAR(run.at("forward").x(), c.farRight, 1e-9) << "the timeline no longer moves it";
  }
}

// The layout frame wires the three arrows to the root's page-turning presses.
TEST(RootTimeline, LayoutFrameWiresTheArrows) {
  BookRun run;
  run.untilLayout();
  run.ticks(60);  // the forward arrow's entrance run is over
  struct Press { const char* button; int setNow; };
  const Press presses[] = {
      {"forward.butt", 2}, {"forward.butt", 3}, {"rewind.butt", 2},
      {"rewindbutt.buttRewind", 2},  // rewind acts at stop 10 only
  };
  for (const Press& p : presses) {
    run.press(p.button);
    EXPECT_EQ(run.field("", "setNow"), p.setNow) << p.button;
    run.ticks(40);
  }
}

}  // namespace
}  // namespace hideaway::test
