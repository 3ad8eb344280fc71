// The device profile of start-up: device classes from the full-screen ratio, the landscape
// screen and the visible stage edges, and what the root and the splash make of them.
#include <gtest/gtest.h>

#include "shell/device_profile.h"
#include "support/real_book.h"

namespace hideaway::test {
namespace {

const char* className(DeviceClass c) {
  switch (c) {
    case DeviceClass::IPad: return "iPad";
    case DeviceClass::IPod: return "iPod";
    case DeviceClass::IPhone5: return "iPhone 5";
  }
  return "?";
}

TEST(DeviceProfile, ClassFromFullScreenRatio) {
  struct Case { Size fullScreen; DeviceClass expected; };
  const Case cases[] = {
      {{1024, 768}, DeviceClass::IPad},      // 4:3
      {{2048, 1536}, DeviceClass::IPad},
      {{1399, 1000}, DeviceClass::IPad},     // just below 1.4
      {{1400, 1000}, DeviceClass::IPod},     // exactly 1.4: the test is strict
      {{700, 500}, DeviceClass::IPod},       // 7:5, 1.4 again
      {{960, 640}, DeviceClass::IPod},       // 3:2
      {{1280, 800}, DeviceClass::IPod},      // 16:10
      {{1700, 1000}, DeviceClass::IPod},     // exactly 1.7
      {{1701, 1000}, DeviceClass::IPhone5},  // just above 1.7
      {{1136, 640}, DeviceClass::IPhone5},   // 16:9-ish
      {{1920, 1080}, DeviceClass::IPhone5},  // 16:9
      // Portrait full-screen sizes are never swapped: the ratio falls below 1.
      {{768, 1024}, DeviceClass::IPad},
      {{640, 1136}, DeviceClass::IPad},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(className(classifyDevice(c.fullScreen)), className(c.expected))
        << c.fullScreen.width << "x" << c.fullScreen.height;
}

TEST(DeviceProfile, ScreenMetricsAndVisibleEdges) {
  struct Case {
    Size screen;
    double width, height, diffy, converted, farLeft, farRight;
  };
  const Case cases[] = {
      {{1024, 768}, 1024, 768, 1, 1024, 0, 1024},                // the design's own aspect
      {{2048, 1536}, 2048, 1536, 0.5, 1024, 0, 1024},            // same aspect, larger
      {{1136, 640}, 1136, 640, 1.2, 1363.2, -169.6, 1193.6},     // wider: both edges outside
      {{640, 1136}, 1136, 640, 1.2, 1363.2, -169.6, 1193.6},     // portrait is swapped
      {{960, 640}, 960, 640, 1.2, 1152, -64, 1088},
      {{640, 960}, 960, 640, 1.2, 1152, -64, 1088},
      {{800, 800}, 800, 800, 0.96, 768, 128, 896},               // equal sides as reported
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
    ScreenMetrics m = measureScreen(c.screen, {1024, 768});
    EXPECT_EQ(m.screenWidth, c.width);
    EXPECT_EQ(m.screenHeight, c.height);
    EXPECT_EQ(m.originalWidth, 1024);
    EXPECT_EQ(m.originalHeight, 768);
    EXPECT_NEAR(m.diffy, c.diffy, 1e-12);
    EXPECT_NEAR(m.convertedWidth, c.converted, 1e-9);
    EXPECT_NEAR(m.farLeft, c.farLeft, 1e-9);
    EXPECT_NEAR(m.farRight, c.farRight, 1e-9);
    // The extra width lies equally on both sides of the stage.
    EXPECT_NEAR(-m.farLeft, m.farRight - 1024, 1e-9);
    EXPECT_NEAR(m.farRight - m.farLeft, m.convertedWidth, 1e-9);
  }
}

DeviceInfo device(Size screen, Size fullScreen, std::string arch = "x86_64") {
  DeviceInfo d;
  d.screen = screen;
  d.fullScreen = fullScreen;
  d.arch = std::move(arch);
  return d;
}

// Frame 1 of the real root, then the splash's choice, then frame 14's layout: all three
// agree on one device class.
TEST(DeviceProfile, RootFlagsSplashAndLayoutAgree) {
  struct Case {
    Size screen, fullScreen;
    int ipad, iphone5, ipod;
    int splashFrame;
    const char* layout;
  };
  const Case cases[] = {
      {{1024, 768}, {1024, 768}, 1, 0, 0, 2, "ipad"},
      {{768, 1024}, {768, 1024}, 1, 0, 0, 2, "ipad"},     // portrait full screen: iPad
      {{960, 640}, {960, 640}, 0, 0, 1, 3, "ipod"},
      {{1400, 1000}, {1400, 1000}, 0, 0, 1, 3, "ipod"},
      {{1136, 640}, {1136, 640}, 0, 1, 0, 4, "iphone5"},
      {{640, 1136}, {1136, 640}, 0, 1, 0, 4, "iphone5"},  // the screen's swap is not the class's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.fullScreen.width) + "x" +
                 std::to_string(c.fullScreen.height));
    BookRun run(device(c.screen, c.fullScreen));
    EXPECT_EQ(run.field("", "ipad"), c.ipad);
    EXPECT_EQ(run.field("", "iphone5"), c.iphone5);
    EXPECT_EQ(run.field("", "ipod"), c.ipod);
    EXPECT_EQ(run.field("", "ipad") + run.field("", "iphone5") + run.field("", "ipod"), 1);
    EXPECT_EQ(run.at("splash").frame(), c.splashFrame);
    EXPECT_FALSE(run.at("splash").playing());
    run.ticks(5);
    EXPECT_EQ(run.at("splash").frame(), c.splashFrame) << "the splash rests on its picture";
    run.untilLayout();
    EXPECT_EQ(run.stage.root().labelFrame(c.layout), run.stage.root().frame());
  }
}

TEST(DeviceProfile, RootStateStartValuesAfterFrameOne) {
  BookRun run(device({1136, 640}, {1136, 640}));
  struct Want { const char* field; double value; };
  const Want wants[] = {
      {"screenWidth", 1136}, {"screenHeight", 640}, {"originalWidth", 1024},
      {"originalHeight", 768}, {"diffy", 1.2}, {"convertedWidth", 1363.2},
      {"farLeft", -169.6}, {"farRight", 1193.6}, {"muteAll", 0}, {"cachedData", 0},
      {"setNow", 1}, {"blopper", 3}, {"goX", 0}, {"newx", 1}, {"oldx", 0}, {"divvy", 15},
  };
  for (const Want& w : wants) EXPECT_NEAR(run.field("", w.field), w.value, 1e-9) << w.field;
  EXPECT_EQ(run.stage.root().frame(), 1);
  EXPECT_TRUE(run.stage.root().playing()) << "frame 1 does not stop the root";
}

// The integer fields are whole numbers and the real ones are reals, as other parts bind them.
TEST(DeviceProfile, RootFieldsHaveTheirTypes) {
  BookRun run;
  Behaviour* root = run.stage.root().behaviour();
  ASSERT_NE(root, nullptr);
  for (const char* name : {"ipad", "iphone5", "ipod", "muteAll", "setNow", "blopper", "goX",
                           "divvy"})
    EXPECT_NE(root->intField(name), nullptr) << name;
  for (const char* name : {"screenWidth", "screenHeight", "originalWidth", "originalHeight",
                           "diffy", "convertedWidth", "farLeft", "farRight", "newx", "oldx"})
    EXPECT_NE(root->realField(name), nullptr) << name;
}

}  // namespace
}  // namespace hideaway::test
