#include "app/tour.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/front_end.h"
#include "app/window.h"
#include "book/open_book.h"

namespace hideaway {

namespace {
// Runs the tour's lines step by step (a blank line ends a step); the exit code.
int runSteps(Scenario& scenario, std::istream& in) {
  int n = 0;
  bool skipping = false;
  for (std::string line; std::getline(in, line);) {
    ++n;
    if (line.find_first_not_of(" \t\r") == std::string::npos) {
      skipping = false;
      continue;
    }
    if (skipping) continue;
    int code = scenario.runLine(n, line);
    if (code == Scenario::kSkipped) skipping = true;
    else if (code != 0) return code;
  }
  return 0;
}
}  // namespace

int runTour(const Options& o) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(o.tour, ec);
  if (ec) {
    std::cerr << "hideaway: " << o.tour << ": cannot be made (" << ec.message() << ")\n";
    return 2;
  }
  const std::string steps = o.tourSteps.empty() ? kTourSteps : o.tourSteps;
  std::ifstream in(steps);
  if (!in) {
    std::cerr << "hideaway: " << steps << ": cannot be read\n";
    return 2;
  }
  std::unique_ptr<Book> book = openBookOrReport(o.content, std::cerr);
  if (!book) return 2;
  WindowShape shape = windowShape(o);
  Options run = o;
  run.screen = run.fullScreen = Size{double(shape.width), double(shape.height)};
  run.shots = o.tour;
  run.audioOut = (fs::path(o.tour) / "tour.wav").string();
  Scenario scenario(*book, run, std::cout, std::cerr);
  if (!scenario.outputError().empty()) {
    std::cerr << "hideaway: " << scenario.outputError() << "\n";
    return 2;
  }
  scenario.setShooter(frameShooter());
  scenario.skipMissingClips(true);
  long ticks = 0;
  int frames = 0;
  scenario.setTickHook([&]() -> std::string {
    if (++ticks % kTourFrameEvery != 0) return {};
    char name[32];
    std::snprintf(name, sizeof name, "frame%04d.png", ++frames);
    std::string file = (fs::path(o.tour) / name).string(), why;
    if (!scenario.shooter()(scenario.stage(), file, why)) return "shot " + file + ": " + why;
    return {};
  });

  int code = runSteps(scenario, in);
  if (!scenario.finish()) return 2;
  std::cout << "hideaway: tour of " << frames << " frames and tour.wav in " << o.tour << "\n";
  return code == 0 ? 0 : 2;
}

}  // namespace hideaway
