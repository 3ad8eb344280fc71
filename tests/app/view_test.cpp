// Where the stage stands in the window for the three device shapes, against the edges the
// book computes (farLeft, farRight), and the fixed step of the real-time loop.
#include <gtest/gtest.h>

#include "app/fixed_step.h"
#include "app/view.h"
#include "app/window.h"
#include "support/real_book.h"

namespace hideaway::test {
namespace {

struct Shape {
  const char* name;
  Options options;
  int width, height;
  double farLeft, farRight;  // stage x of the window's edges: (1024 - W * 768 / H) / 2, ...
  const char* deviceClass;
};

Options device(const char* d) {
  Options o;
  o.device = d;
  return o;
}
Options window(double w, double h) {
  Options o;
  o.window = Size{w, h};
  return o;
}

const Shape kShapes[] = {
    {"ipad 4:3", device("ipad"), 1024, 768, 0, 1024, "ipad"},
    {"iphone5 16:9", device("iphone5"), 1136, 640, -169.6, 1193.6, "iphone5"},
    {"ipod 3:2", device("ipod"), 960, 640, -64, 1088, "ipod"},
    {"no option", Options{}, 1024, 768, 0, 1024, "ipad"},
    {"a large 4:3 window", window(2048, 1536), 2048, 1536, 0, 1024, "ipad"},
    {"a 16:10 window", window(1280, 800), 1280, 800, -102.4, 1126.4, "ipod"},
};

TEST(Placement, DeviceShapesPlaceTheStageWhereTheEdgesSay) {
  for (const Shape& s : kShapes) {
    WindowShape w = windowShape(s.options);
    EXPECT_EQ(w.width, s.width) << s.name;
    EXPECT_EQ(w.height, s.height) << s.name;
    View v = placeStage({1024, 768}, w.width, w.height);
    EXPECT_NEAR(v.left(), s.farLeft, 1e-9) << s.name;
    EXPECT_NEAR(v.right(), s.farRight, 1e-9) << s.name;
    // The stage's full height fills the window's, with no band above or below.
    EXPECT_NEAR(v.toWindow({0, 768}).y, s.height, 1e-9) << s.name;
    EXPECT_NEAR(v.toWindow({s.farLeft, 0}).x, 0, 1e-9) << s.name;
  }
}

TEST(Placement, TheBookSeesTheWindowAndPutsItsEdgesWhereTheWindowDoes) {
  for (const Shape& s : kShapes) {
    BookRun run(windowDevice(s.width, s.height, s.options));
    run.ticks(1);
    const Behaviour* root = run.stage.root().behaviour();
    if (!root || !root->field("farLeft")) GTEST_SKIP() << "the root does not expose farLeft yet";
    View v = placeStage(realBook().design, s.width, s.height);
    EXPECT_NEAR(run.field("", "farLeft"), v.left(), 1e-9) << s.name;
    EXPECT_NEAR(run.field("", "farRight"), v.right(), 1e-9) << s.name;
    EXPECT_EQ(run.field("", s.deviceClass), 1) << s.name;
  }
}

TEST(Placement, WindowDeviceTakesTheBuildArchitectureUnlessNamed) {
  EXPECT_EQ(windowDevice(960, 640, {}).arch, buildArchitecture());
  Options arm;
  arm.arch = "ARM";
  DeviceInfo d = windowDevice(960, 640, arm);
  EXPECT_EQ(d.arch, "ARM");
  EXPECT_EQ(d.screen.width, 960);
  EXPECT_EQ(d.fullScreen.height, 640);
}

TEST(FixedStep, TicksAt24PerSecondWhateverTheDisplayRate) {
  for (double hz : {20.0, 30.0, 59.94, 60.0, 144.0}) {
    FixedStep clock(1.0 / 24, 4);
    long ticks = 0;
    int most = 0;
    for (int frame = 0; frame < int(hz * 10); ++frame) {
      int n = clock.advance(1 / hz);
      ticks += n;
      most = std::max(most, n);
    }
    EXPECT_NEAR(double(ticks), 240, 1) << hz << " Hz";
    EXPECT_LE(most, hz < 24 ? 2 : 1) << hz << " Hz";
  }
}

TEST(FixedStep, AfterAStallCatchesUpAFewTicksAndNeverSpirals) {
  FixedStep clock(1.0 / 24, 4);
  EXPECT_EQ(clock.advance(3.0), 4) << "three seconds lost: only a few ticks run";
  // The backlog is gone: the next second at 60 Hz runs at the normal rate.
  long ticks = 0;
  for (int frame = 0; frame < 60; ++frame) ticks += clock.advance(1.0 / 60);
  EXPECT_NEAR(double(ticks), 24, 1);
  EXPECT_EQ(clock.advance(0), 0);
  EXPECT_EQ(clock.advance(-1), 0) << "a clock going back runs nothing";
}

}  // namespace
}  // namespace hideaway::test

#include "app/window.h"

namespace hideaway::test {
namespace {

TEST(Letterbox, TheLayoutsShapeCentredInTheWindowBlackBeyond) {
  struct Case {
    int layoutW, layoutH, w, h;
    PixelArea area;
  };
  for (const Case& c : std::initializer_list<Case>{
           {1024, 768, 1024, 768, {0, 0, 1024, 768}},    // as laid out
           {1024, 768, 1600, 900, {200, 0, 1200, 900}},  // wider: margins left and right
           {1136, 640, 1024, 768, {0, 95, 1024, 577}},   // taller: above and below
           {1024, 768, 2048, 1536, {0, 0, 2048, 1536}},  // the same shape, larger
           {1024, 768, 0, 0, {0, 0, 0, 0}},              // minimised
       })
    EXPECT_EQ(letterbox(c.layoutW, c.layoutH, c.w, c.h), c.area) << c.w << "x" << c.h;
}

}  // namespace
}  // namespace hideaway::test
