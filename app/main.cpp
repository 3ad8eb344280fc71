// hideaway: the book in a window, or a scenario run headless with --script.
#include <iostream>

#include "app/check_command.h"
#include "app/content_dir.h"
#include "app/front_end.h"
#include "app/options.h"
#include "app/scenario.h"

// Settles the command line before anything runs: bad options or combinations go to standard error
// with exit code 2, and help exits with 0. After that the exit code is that of the mode chosen.
int main(int argc, char** argv) {
  using namespace hideaway;
  Options options;
  std::string error;
  if (!parseOptions(argc, argv, options, error)) {
    std::cerr << "hideaway: " << error << "\n" << usage();
    return 2;
  }
  if (options.help) {
    std::cout << usage();
    return 0;
  }
  if ((!options.script.empty() || !options.tour.empty()) && (options.watch || !options.record.empty())) {
    std::cerr << "hideaway: --record and --watch are the window's (not with --script or --tour)\n";
    return 2;
  }
  if (!options.tour.empty() && !options.replay.empty()) {
    std::cerr << "hideaway: --replay plays into the window or, with --script, the runner (not --tour)\n";
    return 2;
  }
  if (options.content.empty()) {
    options.content = defaultContentDir();
    // Steps named with --tour-steps win over those of the default folder.
    if (options.tourSteps.empty()) options.tourSteps = options.content + "/tour.scn";
  }
  // The order decides when several modes are asked for: check comes before --script, --script
  // before --tour, and the window is what is left.
  if (options.check) return runCheck(options, std::cout);
  if (!options.script.empty()) return runScenario(options, frameShooter());
  if (!options.tour.empty()) return runTour(options);
  return runWindow(options);
}
