// The first 20 ticks of the real book after the start, where the preloader draws its pictures
// into the cache: each tick's wall time as a share of a 60 Hz frame (16.7 ms), since a tick
// runs inside one frame of the window. Wall time, not CPU time: a tick that waits for the
// picture it needs stalls its frame just the same.
//
//   StartupTicks/0   the ticks back to back: the pictures drawn ahead have no time to be ready
//                    before their tick (what a slow machine sees)
//   StartupTicks/1   the ticks at 24 Hz in real time, as the window runs them (goal: worst
//                    below 1.0)
//
// Counters: worst (the slowest tick of a run, the mean over runs), worst_max (the slowest of all
// runs), worst_tick (which tick that was, in the last run), sum (the 20 ticks together).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "app/scenario.h"
#include "book/open_book.h"

namespace {

using namespace hideaway;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60;
constexpr int kTicks = 20;

const Book& book() {
  static std::unique_ptr<Book> b = openBook(HIDEAWAY_CONTENT_DIR);
  return *b;
}

void StartupTicks(benchmark::State& state) {
  const bool paced = state.range(0) != 0;
  const auto step = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / book().fps));
  double worstSum = 0, worstMax = 0, sum = 0;
  int worstTick = 0;
  for (auto _ : state) {
    DeviceInfo d;
    d.screen = d.fullScreen = {1024, 768};
    d.arch = buildArchitecture();
    Stage stage(book(), bookRegistry().factory(), d);
    stage.start();
    auto next = Clock::now();
    double worst = 0, total = 0;
    for (int i = 1; i <= kTicks; ++i) {
      if (paced) {
        next += step;
        std::this_thread::sleep_until(next);
      }
      auto start = Clock::now();
      stage.tick();
      double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      total += seconds;
      if (seconds > worst) worst = seconds, worstTick = i;
    }
    worstSum += worst / kFrame;
    worstMax = std::max(worstMax, worst / kFrame);
    sum += total / kFrame;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["worst"] = worstSum / runs;
  state.counters["worst_max"] = worstMax;
  state.counters["worst_tick"] = worstTick;
  state.counters["sum"] = sum / runs;
}
BENCHMARK(StartupTicks)->Arg(0)->Arg(1)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace
