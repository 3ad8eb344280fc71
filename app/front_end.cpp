#include "app/front_end.h"

#include <iostream>

namespace hideaway {

// Until the window arrives the program runs scenarios only.
int runWindow(const Options&) {
  std::cerr << "hideaway: the window is not built yet; run a scenario with --script FILE\n";
  return 2;
}

int runTour(const Options&) {
  std::cerr << "hideaway: the tour needs the window, which is not built yet\n";
  return 2;
}

Scenario::Shooter frameShooter() { return {}; }

}  // namespace hideaway
