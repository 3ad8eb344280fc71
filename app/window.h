#pragma once
// The window's shape and the device information the book gets from it.

#include "app/options.h"
#include "runtime/device.h"

namespace hideaway {

struct WindowShape {
  int width = 1024;
  int height = 768;
  bool fullscreen = false;
};

// --window WxH, else --device ipad (4:3, 1024x768), iphone5 (16:9, 1136x640) or ipod (3:2,
// 960x640), else ipad; --fullscreen takes the display.
WindowShape windowShape(const Options& options);

// The shape shrunk, keeping its aspect, to fit a display's usable area (`usableWidth` x
// `usableHeight`, the screen less panels and docks); a shape that fits, a full-screen one and
// an unknown area (0) stay as they are.
WindowShape fitToDisplay(WindowShape shape, int usableWidth, int usableHeight);

// Where the stage is drawn in a window of `width` x `height` pixels: the largest rectangle of
// the layout's shape (`layoutWidth` x `layoutHeight`, the window the book was laid out for),
// centred, black beyond it. The book measures its screen once; a resized window shows the
// same layout, drawn afresh at the new size.
struct PixelArea {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelArea&) const = default;
};
PixelArea letterbox(int layoutWidth, int layoutHeight, int width, int height);

// What the book is told about a window of `width` x `height` drawable pixels: that size as the
// screen and as the full screen (so the device class follows the window's shape), the display's
// size when full-screen, and the build's architecture unless --arch names another.
DeviceInfo windowDevice(int width, int height, const Options& options);

}  // namespace hideaway
