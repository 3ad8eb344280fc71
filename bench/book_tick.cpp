// One tick of the whole real book as a share of its 41.7 ms tick (counter tick_ratio; goal
// below 0.001, printed "1m"), and the heap allocations per tick (allocs_per_tick; goal at rest
// and mid-pan: 0). Allocations are counted by replacing the global operator new here.
//
// Each case runs on the bare book (/0) and on the book with 10 000 more clips that stand
// stopped (/10000): the tick's cost must follow the clips that play, not the clips that exist.
//   at rest      the layout frame, nothing pressed
//   characters   at rest with every piece of furniture open and every character at work
//   mid-pan      the strip always somewhere between stop 1 and stop 10
//   page turns   a real press on the forward arrow every 3 s through all ten stops, then the
//                rewind; each step is the press (when due) and one tick; worst_tick_ratio is
//                the slowest step
// The scenery trackers' share of a pan is measured on its own too (BM_TrackersMidPan: goal no
// allocation, one go-to per tracker).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "app/scenario.h"
#include "bench/allocation_count.h"
#include "book/open_book.h"
#include "navigation/page_stops.h"
#include "runtime/clip.h"
#include "runtime/runtime.h"
#include "scenery/tracker.h"
#include "shell/root_state.h"

using hideaway::bench::allocations;

namespace hideaway {
namespace {

constexpr double kTickSeconds = 1.0 / 24;
constexpr int kTurnTicks = 72;  // 3 s per page, as a reader who listens a little

// A clip that stops on its first frame, as the book's furniture and characters stand.
struct StopsAtOnce : Behaviour {
  explicit StopsAtOnce(ClipRef self) : Behaviour(self) {
    script(1, [this] { this->self().stop(); });
  }
};

// Adds `count` stopped two-frame clips to the book, in rooms of 100 under one holder that
// stands on the root's whole timeline.
void addStoppedClips(Book& book, int count) {
  if (count <= 0) return;
  auto add = [&](const std::string& name, int frames) -> Symbol& {
    auto s = std::make_unique<Symbol>();
    s->className = name;
    s->file = "bench";
    s->frames = frames;
    Symbol& ref = *s;
    book.symbols[name] = std::move(s);
    return ref;
  };
  auto place = [](Symbol& parent, const Symbol& child, std::string name) {
    Placement p;
    p.name = std::move(name);
    p.from = 1;
    p.to = parent.frames;
    p.keys = {Keyframe{}};
    p.symbol = &child;
    parent.placements.push_back(std::move(p));
  };
  Symbol& stopped = add("bench_stopped", 2);
  Symbol& room = add("bench_room", 1);
  Symbol& holder = add("bench_holder", 1);
  for (int i = 0; i < 100; ++i) place(room, stopped, "s" + std::to_string(i));
  for (int i = 0; i < count / 100; ++i) place(holder, room, "r" + std::to_string(i));
  Symbol& root = *book.symbols.at(book.rootClass);
  place(root, holder, "benchExtra");
}

BehaviourFactory factoryWithStoppedClips() {
  BehaviourFactory book = bookRegistry().factory();
  return [book](const Symbol& s, ClipRef self) -> std::unique_ptr<Behaviour> {
    if (s.className == "bench_stopped") return std::make_unique<StopsAtOnce>(self);
    return book(s, self);
  };
}

std::unique_ptr<Book> bookWith(int stoppedClips) {
  std::unique_ptr<Book> b = openBook(HIDEAWAY_CONTENT_DIR);
  for (const Sound* s : soundsByReach(*b)) s->data();  // as the window's decoder has them
  addStoppedClips(*b, stoppedClips);
  return b;
}

// The real book on an iPad-sized device, past its start-up and with the arrows at rest.
struct RunningBook {
  std::unique_ptr<Book> book;
  Stage stage;
  RootState* state = nullptr;
  ClipRef strip;
  int lastX = 0;  // the strip's x at the last stop, from the book's stop table

  explicit RunningBook(int stoppedClips)
      : book(bookWith(stoppedClips)),
        stage(*book, factoryWithStoppedClips(), DeviceInfo{{1024, 768}, {1024, 768}, "x86_64"}) {
    stage.start();
    for (int i = 0; i < 200 && stage.root().frame() < 15; ++i) stage.tick();
    for (int i = 0; i < 600; ++i) stage.tick();
    state = rootState(stage);
    strip = stage.root().path("cam1.cam2");
    if (auto table = stopTableOf(*book)) lastX = table->targetX.back();
  }
  bool ready(benchmark::State& bench) {
    if (stage.fault().empty() && stage.root().frame() >= 15 && state && strip) return true;
    bench.SkipWithError("the book did not reach its layout frame");
    return false;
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
  state.counters["tick_ratio"] = perTick / kTickSeconds;
  state.counters["allocs_per_tick"] =
      benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
}

void BM_BookTickAtRest(benchmark::State& state) {
  RunningBook run(int(state.range(0)));
  if (!run.ready(state)) return;
  const long before = allocations;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) run.stage.tick();
  report(state, Clock::now() - start, allocations - before);
}
BENCHMARK(BM_BookTickAtRest)->Arg(0)->Arg(10000);

// Every character of the book at work: the furniture open with its monster out (the stairs,
// the flowerpot and the rug set going as their reveals do at frame 100), the ball's walker and
// sock head, the door head and the far animations playing, the walkers' shadows following.
void BM_BookTickCharactersLive(benchmark::State& state) {
  RunningBook run(0);
  if (!run.ready(state)) return;
  ClipRef strip = run.strip;
  strip.path("stairs").gotoAndStop(150);
  strip.path("door.door").gotoAndStop(100);
  strip.path("monsterball").gotoAndStop(100);
  for (const char* nest : {"fireplace.monster", "closet.newspaper"}) strip.path(nest).gotoAndStop(2);
  for (const char* clip : {"door.door.head", "door.door.head.head", "closet.newspaper.newspaper",
                           "closet.newspaper.monster", "fireplace.monster.eye1",
                           "fireplace.monster.eye2"})
    strip.path(clip).play();
  // Found first, sent after: a go-to may add clips to the tree being walked.
  auto ofClass = [&](std::initializer_list<std::string_view> classes) {
    std::vector<ClipRef> found;
    run.stage.forEach([&](Clip& c) {
      ClipRef ref = run.stage.ref(c.id);
      for (std::string_view cls : classes)
        if (ref.className() == cls) found.push_back(ref);
    });
    return found;
  };
  for (ClipRef nest : ofClass({"rug3duhnest_308", "flowerpotnest_325"})) nest.gotoAndStop(100);
  for (ClipRef monster : ofClass({"panel8monster1main_331", "panel8monster2_312"}))
    monster.gotoAndPlay(2);
  for (int i = 0; i < 400; ++i) run.stage.tick();  // every clip past its first frames
  const long before = allocations;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) run.stage.tick();
  report(state, Clock::now() - start, allocations - before);
}
BENCHMARK(BM_BookTickCharactersLive);

// The target flips between the two ends well before the strip settles, so the trackers run
// both bands.
void BM_BookTickMidPan(benchmark::State& state) {
  RunningBook run(int(state.range(0)));
  if (!run.ready(state)) return;
  run.turnTo(run.lastX);
  const long before = allocations;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    if (std::abs(run.state->goX - run.strip.x()) < 2000)
      run.turnTo(run.state->goX == 0 ? run.lastX : 0);
    run.stage.tick();
  }
  report(state, Clock::now() - start, allocations - before);
}
BENCHMARK(BM_BookTickMidPan)->Arg(0)->Arg(10000);

void BM_BookPageTurns(benchmark::State& state) {
  RunningBook run(int(state.range(0)));
  if (!run.ready(state)) return;
  ClipRef forward = run.stage.root().path("forward.butt");
  ClipRef rewind = run.stage.root().path("rewindbutt.buttRewind");
  long step = 0;
  int turns = 0, target = run.state->goX;
  int stop = 1;
  double worst = 0;
  Clock::duration spent{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    if (step++ % kTurnTicks == 0) {
      // The arrows are found again: a page turn may make them anew.
      forward = run.stage.root().path("forward.butt");
      rewind = run.stage.root().path("rewindbutt.buttRewind");
      if (stop < 10 && forward) pressClip(run.stage, forward), ++stop;
      else if (rewind) pressClip(run.stage, rewind), stop = 1;
    }
    run.stage.tick();
    const Clock::duration one = Clock::now() - start;
    spent += one;
    worst = std::max(worst, std::chrono::duration<double>(one).count());
    if (run.state->goX != target) target = run.state->goX, ++turns;
  }
  report(state, spent, 0);
  state.counters.erase("allocs_per_tick");
  state.counters["worst_tick_ratio"] = worst / kTickSeconds;
  state.counters["turns"] = turns;  // the presses that moved the camera's target
}
// Ten stops and the rewind: 11 presses and 792 ticks, a few times over.
BENCHMARK(BM_BookPageTurns)->Arg(0)->Arg(10000)->Iterations(kTurnTicks * 11 * 4);

// Only the trackers' handlers, over a pan that crosses every tracker's bands: their time per
// tick as a share of the tick and their allocations per tick (goal 0). Each handler makes one
// go-to; frame_changes_per_tick says how many of the ten land on a new frame.
void BM_TrackersMidPan(benchmark::State& state) {
  RunningBook run(0);
  std::vector<Tracker*> trackers;
  run.stage.forEach([&](Clip& c) {
    if (auto* t = dynamic_cast<Tracker*>(c.behaviour.get())) trackers.push_back(t);
  });
  if (!run.state || trackers.size() != trackerTable().size()) {
    state.SkipWithError("the book does not hold its ten trackers");
    return;
  }
  run.turnTo(run.lastX);
  double x = 0, step = -16;
  long frameChanges = 0;
  const long before = allocations;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    x += step;
    if (x < run.lastX || x > 0) {
      step = -step;
      run.turnTo(step < 0 ? run.lastX : 0);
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
