// One full draw of the real book with the software renderer, as a share of a 60 Hz frame
// (16.7 ms). Goal: below 0.5 at 1024x768. The book is run past its start-up into its first
// page turn, and pictures are rasterised before timing starts (they are made once per run).
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/canvas.h"
#include "app/scenario.h"
#include "book/open_book.h"

namespace {

using namespace hideaway;

struct Running {
  std::unique_ptr<Book> book = openBook(HIDEAWAY_CONTENT_DIR);
  std::unique_ptr<Stage> stage;
  explicit Running(int width, int height) {
    DeviceInfo d;
    d.screen = d.fullScreen = {double(width), double(height)};
    d.arch = buildArchitecture();
    stage = std::make_unique<Stage>(*book, bookRegistry().factory(), d);
    stage->start();
    for (int i = 0; i < 200; ++i) stage->tick();
    // Mid-way through the first page turn, when two pages are on show.
    if (ClipRef forward = stage->root().path("forward.butt")) {
      pressClip(*stage, forward);
    }
    for (int i = 0; i < 30; ++i) stage->tick();
  }
};

void fullDraw(benchmark::State& state) {
  int w = int(state.range(0)), h = int(state.range(1));
  Running run(w, h);
  Canvas canvas(w, h);
  canvas.draw(*run.stage);  // rasterises every picture on show, once
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) canvas.draw(*run.stage);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Seconds per draw over a 60 Hz frame's seconds.
  state.counters["frame_budget_ratio"] = seconds / double(state.iterations()) * 60;
  state.counters["quads"] = canvas.drawer().quadsDrawn();
  state.counters["rasterised"] = double(canvas.drawer().pictures().rasterised());
}
BENCHMARK(fullDraw)->Args({1024, 768})->Args({2048, 1536})->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
