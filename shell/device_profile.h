#pragma once
// The device profile of start-up: the screen in landscape, the visible stage edges, and the
// device class chosen from the full-screen aspect ratio.

#include "runtime/runtime.h"

namespace hideaway {

// Screen metrics in the order the root's frame 1 computes them.
struct ScreenMetrics {
  double screenWidth = 0, screenHeight = 0;      // larger and smaller side, device pixels
  double originalWidth = 0, originalHeight = 0;  // the stage's design size
  double diffy = 0;           // design units per device pixel (stage scaled to the height)
  double convertedWidth = 0;  // the screen's width in design units
  double farLeft = 0;         // stage x of the visible left edge (< 0 on a wider screen)
  double farRight = 0;        // stage x of the visible right edge
};

// `screen` as the device reports it (swapped when portrait); `design` the stage's size.
ScreenMetrics measureScreen(Size screen, Size design);

enum class DeviceClass { IPad, IPod, IPhone5 };

// From the full-screen size, never swapped: ratio below 1.4 iPad, above 1.7 iPhone 5, else
// iPod (1.4 and 1.7 themselves give iPod).
DeviceClass classifyDevice(Size fullScreen);

}  // namespace hideaway
