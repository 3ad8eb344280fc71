/*
 * Prepares the output folder, the step file and the book, then hands a copy of the options,
 * pointed at that folder, to a Scenario that runs the steps. A tick hook writes the numbered
 * frames while the steps advance the book. The folder has to be made first, since the log, the
 * frames and the sound go into it.
 */
#include "app/tour.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/front_end.h"
#include "app/window.h"
#include "book/open_book.h"

namespace hideaway {

int runTour(const Options& o) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A folder that already exists leaves `ec` clear, so a tour can be run into it again.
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
  std::unique_ptr<Book> book = openBookOrReport(o.content, std::cerr, {.shown = o.contentShown});
  if (!book) return 2;
  WindowShape shape = windowShape(o);
  Options run = o;
  // Both sizes take the window's shape, so an iphone5 tour is laid out at 1136 x 640.
  run.screen = run.fullScreen = Size{double(shape.width), double(shape.height)};
  run.shots = o.tour;
  run.audioOut = (fs::path(o.tour) / "tour.wav").string();
  // What the steps dump is the tour's log, beside its frames.
  std::ofstream log(fs::path(o.tour) / "tour.txt");
  Scenario scenario(*book, run, log, std::cerr);
  if (!scenario.outputError().empty()) {
    std::cerr << "hideaway: " << scenario.outputError() << "\n";
    return 2;
  }
  FrameStats stats;
  scenario.setShooter(frameShooter(o.frameStats ? &stats : nullptr));
  long ticks = 0;
  int frames = 0;
  // The counters are captured by reference and outlive the run. With a frame every 3 ticks, tick 3
  // writes frame0001.png and tick 6 frame0002.png; ticks 1 and 2 write none.
  scenario.setTickHook([&]() -> std::string {
    if (++ticks % kTourFrameEvery != 0) return {};
    char name[32];
    std::snprintf(name, sizeof name, "frame%04d.png", ++frames);
    std::string file = (fs::path(o.tour) / name).string(), why;
    if (!scenario.shooter()(scenario.stage(), file, why)) return "shot " + file + ": " + why;
    return {};
  });

  // Every step must happen: the first line that cannot be done ends the tour with its message.
  int code = scenario.runLines(in);
  if (code != 0) std::cerr << "hideaway: the tour stopped at " << steps << " line " << scenario.line() << "\n";
  // Called after a stopped tour too, so the summary below still counts the frames written up to
  // the stop.
  if (!scenario.finish()) return 2;
  std::cout << "hideaway: tour of " << frames << " frames and tour.wav in " << o.tour << "\n";
  if (o.frameStats) std::cout << "hideaway: frame stats: " << stats.line() << "\n";
  return code == 0 ? 0 : 2;
}

}  // namespace hideaway
