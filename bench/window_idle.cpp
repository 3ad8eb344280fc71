// The window's cost while the book is still: the real window and its loop (runWindow) over
// 5 s of a page at rest, once the start-up has settled. Counters, over those 5 s only:
//   presents_per_s  frames shown a second (the loop presents only a frame that differs)
//   cpu_per_s       the process's CPU time, all threads (the loop, the rasteriser, the audio
//                   callback), per second of wall time; goal below 0.05 of a core
//   ticks_per_s     the book's ticks a second (24 when the loop keeps pace)
//   resident_MB     the process's resident memory at the end
//   /1/W/H  stop 1, the title page, once the camera is still, in a W x H window
//   /3/W/H  stop 3, the heaviest, reached by two presses on the forward arrow, camera still
// It runs as the user's own `hideaway --window WxH` does, on the display in DISPLAY (a
// virtual one: `xvfb-run -a -s "-screen 0 2560x1600x24" bench_window_idle`), and sets no
// variable of SDL's: the window picks its renderer and audio device as it would for the user.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <string>

#include "app/front_end.h"
#include "bench/stop_walk.h"
#include "runtime/runtime.h"
#include "shell/root_state.h"

namespace hideaway {
namespace {

constexpr double kMeasureSeconds = 5;

// The process's resident memory, in MB.
double residentMB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

// Follows the book through its start-up and the presses to the stop, then measures.
struct IdleWatch {
  StopWalk walk;
  bool measuring = false;
  double wall0 = 0, cpu0 = 0;
  long presents0 = 0, ticks0 = 0;
  // The outcome.
  double wall = 0, cpu = 0;
  long presents = 0, ticks = 0;
  double resident = 0;
  std::string error;

  bool operator()(Stage& stage, long shown) {
    const double now = wallSeconds();
    if (measuring) {
      if (now - wall0 < kMeasureSeconds) return true;
      wall = now - wall0;
      cpu = processCpuSeconds() - cpu0;
      presents = shown - presents0;
      ticks = stage.ticks() - ticks0;
      resident = residentMB();
      return false;
    }
    switch (walk.step(stage)) {
      case StopWalk::Step::Walking: return true;
      case StopWalk::Step::Failed: return error = walk.error(), false;
      case StopWalk::Step::Settled: break;
    }
    measuring = true;
    wall0 = wallSeconds();
    cpu0 = processCpuSeconds();
    presents0 = shown;
    ticks0 = stage.ticks();
    return true;
  }
};

void BM_WindowStill(benchmark::State& state) {
  Options options;
  options.content = HIDEAWAY_CONTENT_DIR;
  options.window = Size{double(state.range(1)), double(state.range(2))};
  for (auto _ : state) {
    IdleWatch watch{StopWalk(int(state.range(0)))};
    const int code = runWindow(options, [&](Stage& s, long shown) { return watch(s, shown); });
    if (code != 0 || !watch.error.empty() || watch.wall <= 0) {
      state.SkipWithError(watch.error.empty() ? "the window did not open" : watch.error.c_str());
      return;
    }
    state.SetIterationTime(watch.wall);
    state.counters["presents_per_s"] = double(watch.presents) / watch.wall;
    state.counters["cpu_per_s"] = watch.cpu / watch.wall;
    state.counters["ticks_per_s"] = double(watch.ticks) / watch.wall;
    state.counters["resident_MB"] = watch.resident;
  }
}
BENCHMARK(BM_WindowStill)
    ->Args({1, 1024, 768})->Args({3, 1024, 768})->Args({1, 2048, 1536})->Args({3, 2048, 1536})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace hideaway
