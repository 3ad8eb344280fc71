// One tick of the whole real book, at rest and in mid-pan, as a share of the 60 Hz frame
// budget (counter frame_budget: tick time / 16.7 ms; goal below 0.001, printed "1m"), and the
// heap allocations per tick (allocs_per_tick; goal at rest: 0). Allocations are counted by
// replacing the global operator new in this program. The scenery trackers' share of a pan is
// measured on its own too (BM_TrackersMidPan: goal no allocation, one go-to per tracker).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "book/open_book.h"
#include "runtime/clip.h"
#include "runtime/runtime.h"
#include "scenery/tracker.h"
#include "shell/root_state.h"

namespace {
long allocations = 0;  // one thread runs the book
}  // namespace

// GCC takes malloc inside a replaced operator new for a mismatch with free in delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace hideaway {
namespace {

constexpr double kFrameBudget = 1.0 / 60;  // seconds

// The real book on an iPad-sized device, past its start-up and with the arrows at rest.
struct RunningBook {
  std::unique_ptr<Book> book = openBook(HIDEAWAY_CONTENT_DIR);
  Stage stage{*book, bookRegistry().factory(), DeviceInfo{{1024, 768}, {1024, 768}, "x86_64"}};
  RootState* state = nullptr;
  ClipRef strip;

  RunningBook() {
    stage.start();
    for (int i = 0; i < 200 && stage.root().frame() < 15; ++i) stage.tick();
    for (int i = 0; i < 600; ++i) stage.tick();
    state = rootState(stage);
    strip = stage.root().path("cam1.cam2");
  }
  // What a stop handler does to the camera and the trackers' direction.
  void turnTo(int x) {
    state->oldx = strip.x();
    state->goX = x;
    state->newx = x;
  }
};

using Clock = std::chrono::steady_clock;

void report(benchmark::State& state, Clock::duration spent, long allocs) {
  const double perTick = std::chrono::duration<double>(spent).count() / double(state.iterations());
  state.counters["frame_budget"] = perTick / kFrameBudget;
  state.counters["allocs_per_tick"] =
      benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
}

void BM_BookTickAtRest(benchmark::State& state) {
  RunningBook run;
  if (!run.stage.fault().empty() || run.stage.root().frame() < 15) {
    state.SkipWithError("the book did not reach its layout frame");
    return;
  }
  const long before = allocations;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) run.stage.tick();
  report(state, Clock::now() - start, allocations - before);
}
BENCHMARK(BM_BookTickAtRest);

// The strip always somewhere between stop 1 and stop 10: the target flips between the two
// ends well before the strip settles, so the trackers run both bands.
void BM_BookTickMidPan(benchmark::State& state) {
  RunningBook run;
  if (!run.state || !run.strip) {
    state.SkipWithError("the root shows no root state or the book has no cam1.cam2");
    return;
  }
  run.turnTo(-9659);
  const long before = allocations;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    if (std::abs(run.state->goX - run.strip.x()) < 2000)
      run.turnTo(run.state->goX == 0 ? -9659 : 0);
    run.stage.tick();
  }
  report(state, Clock::now() - start, allocations - before);
}
BENCHMARK(BM_BookTickMidPan);

// Only the trackers' handlers, over a pan that crosses every tracker's bands: their time per
// tick as a share of the frame budget and their allocations per tick (goal 0). Each handler
// makes one go-to; frame_changes_per_tick says how many of the ten land on a new frame.
void BM_TrackersMidPan(benchmark::State& state) {
  RunningBook run;
  std::vector<Tracker*> trackers;
  run.stage.forEach([&](Clip& c) {
    if (auto* t = dynamic_cast<Tracker*>(c.behaviour.get())) trackers.push_back(t);
  });
  if (!run.state || trackers.size() != trackerTable().size()) {
    state.SkipWithError("the book does not hold its ten trackers");
    return;
  }
  run.turnTo(-9659);
  double x = 0, step = -16;
  long frameChanges = 0;
  const long before = allocations;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    x += step;
    if (x < -9659 || x > 0) {
      step = -step;
      run.turnTo(step < 0 ? -9659 : 0);
    }
    run.strip.setX(x);
    for (Tracker* t : trackers) {
      const int was = t->self().frame();
      t->trackFrame();
      frameChanges += t->self().frame() != was;
    }
  }
  report(state, Clock::now() - start, allocations - before);
  state.counters["trackers"] = double(trackers.size());
  state.counters["frame_changes_per_tick"] =
      benchmark::Counter(double(frameChanges), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TrackersMidPan);

}  // namespace
}  // namespace hideaway
