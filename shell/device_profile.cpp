#include "shell/device_profile.h"

namespace hideaway {

ScreenMetrics measureScreen(Size screen, Size design) {
  ScreenMetrics m;
  const bool portrait = screen.height > screen.width;
  m.screenWidth = portrait ? screen.height : screen.width;
  m.screenHeight = portrait ? screen.width : screen.height;
  m.originalWidth = design.width;
  m.originalHeight = design.height;
  m.diffy = m.originalHeight / m.screenHeight;
  m.convertedWidth = m.screenWidth * m.diffy;
  // The stage is scaled to the screen's height and centred: extra width lies equally on
  // both sides of it.
  m.farLeft = (m.originalWidth - m.convertedWidth) / 2;
  m.farRight = -m.farLeft + m.originalWidth;
  return m;
}

DeviceClass classifyDevice(Size fullScreen) {
  const double ratio = fullScreen.width / fullScreen.height;
  if (ratio < 1.4) return DeviceClass::IPad;
  if (ratio > 1.7) return DeviceClass::IPhone5;
  return DeviceClass::IPod;
}

}  // namespace hideaway
