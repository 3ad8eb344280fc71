// hideaway-runner: the scenario runner compiled to WebAssembly, run under node with the host's
// files. The same command line as `hideaway --script`; it draws no frames ("shot" is an error).
#include <iostream>

#include "app/options.h"
#include "app/scenario.h"

int main(int argc, char** argv) {
  using namespace hideaway;
  Options options;
  std::string error;
  if (!parseOptions(argc, argv, options, error)) {
    std::cerr << "hideaway: " << error << "\n" << usage();
    return 2;
  }
  if (options.script.empty()) {
    std::cerr << "hideaway-runner: needs --script FILE\n";
    return 2;
  }
  if (options.content.empty()) options.content = HIDEAWAY_CONTENT_DIR;
  return runScenario(options);
}
