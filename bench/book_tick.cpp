// One tick of the whole real book, at rest and in mid-pan, as a share of the 60 Hz frame
// budget (counter frame_budget: tick time / 16.7 ms; goal below 0.001, printed "1m"), and the
// heap allocations per tick (allocs_per_tick; goal at rest: 0). Allocations are counted by
// replacing the global operator new in this program.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "book/open_book.h"
#include "runtime/runtime.h"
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
  int* goX = nullptr;
  ClipRef strip;

  RunningBook() {
    stage.start();
    for (int i = 0; i < 200 && stage.root().frame() < 15; ++i) stage.tick();
    for (int i = 0; i < 600; ++i) stage.tick();
    if (RootState* state = rootState(stage)) goX = &state->goX;
    strip = stage.root().path("cam1.cam2");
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
// ends well before the strip settles.
void BM_BookTickMidPan(benchmark::State& state) {
  RunningBook run;
  if (!run.goX || !run.strip) {
    state.SkipWithError("the root shows no goX or the book has no cam1.cam2");
    return;
  }
  *run.goX = -9659;
  const long before = allocations;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    if (std::abs(*run.goX - run.strip.x()) < 2000) *run.goX = *run.goX == 0 ? -9659 : 0;
    run.stage.tick();
  }
  report(state, Clock::now() - start, allocations - before);
}
BENCHMARK(BM_BookTickMidPan);

}  // namespace
}  // namespace hideaway
