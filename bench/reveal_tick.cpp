// One tick of the whole real book with three reveal nests in their drag loops (a finger on
// each handle, moving every tick) and two in their release loops, as a share of the 60 Hz
// frame budget (counter frame_budget: tick time / 16.7 ms; goal below 0.001, printed "1m"),
// and the heap allocations per tick (allocs_per_tick; goal 0). Only the ticks are timed and
// counted: the finger moves and the re-pulls between them are input, not tick work.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>

#include "bench/allocation_count.h"
#include "book/open_book.h"
#include "reveal/reveal_drive.h"
#include "runtime/runtime.h"

using hideaway::bench::allocations;

namespace hideaway {
namespace {

constexpr double kFrameBudget = 1.0 / 60;  // seconds
using Clock = std::chrono::steady_clock;

// Dragged: the stairs, the monster ball and the front door. Let go from their last frame
// whenever they come to rest: the bed (four followers) and the fireplace monster.
constexpr std::array<std::string_view, 3> kDragged = {"stairsnest_289", "monsterballnest_428",
                                                      "frontdoornest_211"};
constexpr std::array<std::string_view, 2> kReleased = {"panel3arrow_116", "panel9monster_356"};

// Every sound decoded, as the window's decoding thread has them soon after the start.
std::unique_ptr<Book> decodedBook() {
  std::unique_ptr<Book> b = openBook(HIDEAWAY_CONTENT_DIR);
  for (const Sound* s : soundsByReach(*b)) s->data();
  return b;
}

struct RevealBook {
  std::unique_ptr<Book> book = decodedBook();
  Stage stage{*book, bookRegistry().factory(), DeviceInfo{{1024, 768}, {1024, 768}, "x86_64"}};
  std::array<ClipRef, 3> dragged;
  std::array<ClipRef, 2> released;
  bool ok = true;

  RevealBook() {
    stage.start();
    for (int i = 0; i < 800; ++i) stage.tick();
    for (std::size_t i = 0; i < kDragged.size(); ++i) dragged[i] = find(kDragged[i]);
    for (std::size_t i = 0; i < kReleased.size(); ++i) released[i] = find(kReleased[i]);
    for (std::size_t i = 0; i < dragged.size(); ++i) {
      stage.touchBegin(int(i) + 1, handle(dragged[i]).toStage({0, 0}));
      ok = ok && dragged[i].child("brain").playing();
    }
  }
  ClipRef find(std::string_view cls) {
    ClipRef found;
    stage.forEach([&](Clip& c) {
      if (c.symbol && c.symbol->className == cls) found = stage.ref(c.id);
    });
    ok = ok && found;
    return found;
  }
  static ClipRef handle(ClipRef nest) { return nest.path("dragger.dragger"); }

  // The fingers sweep their handles 0 to 120 units open and back: the nests keep moving.
  void moveFingers(long tick) {
    const double open = double(tick % 240 < 120 ? tick % 120 : 120 - tick % 120);
    for (std::size_t i = 0; i < dragged.size(); ++i) {
      const DriveMember& m = dragged[i].child("brain").as<RevealDrive>()->member();
      double v = m.negated ? -open : open;
      Point p = m.axis == Axis::X ? Point{v, 1} : Point{1, v};
      stage.touchMove(int(i) + 1, dragged[i].child("dragger").toStage(p));
    }
  }
  // A nest that came to rest is pulled wide open at once and let go again.
  void repull() {
    for (std::size_t i = 0; i < released.size(); ++i) {
      ClipRef nest = released[i];
      if (nest.child("brain").playing()) continue;
      const int id = 10 + int(i);
      stage.touchBegin(id, handle(nest).toStage({0, 0}));
      nest.gotoAndStop(nest.frames());
      stage.touchEnd(id);
    }
  }
};

void BM_RevealTick(benchmark::State& state) {
  RevealBook run;
  if (!run.ok || !run.stage.fault().empty()) {
    state.SkipWithError("the book lacks one of the five nests, or a handle took no touch");
    return;
  }
  Clock::duration spent{};
  long allocs = 0, tick = 0;
  for (auto _ : state) {
    run.moveFingers(tick++);
    run.repull();
    const long before = allocations;
    const Clock::time_point start = Clock::now();
    run.stage.tick();
    spent += Clock::now() - start;
    allocs += allocations - before;
  }
  const double perTick = std::chrono::duration<double>(spent).count() / double(state.iterations());
  state.counters["frame_budget"] = perTick / kFrameBudget;
  state.counters["allocs_per_tick"] =
      benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RevealTick);

}  // namespace
}  // namespace hideaway
