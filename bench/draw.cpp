// Drawing the real book with the software renderer, as shares of a 60 Hz frame (16.7 ms), at
// 1024x768 and 2048x1536. Times are wall time, since the frame's pixels are composited by a few
// threads together: other work on the machine inflates them. The rasterising thread runs
// beside it.
//
//   HeaviestStop   the stop whose frame at rest has the most work (pixels put by the
//                  compositor, the same every run), drawn whole again and again (not only where
//                  it changed): frame_budget_ratio (goal below 0.15 at 1024x768 and below 0.5
//                  at 2048x1536); pixels_put; texels_read, those of them that copies and turned
//                  pictures put (a texel read for each); bound_ratio, the frame's time over the
//                  time the memory's bandwidth allows for it (goal below 1.5): the frame
//                  written once and a texel read for every pixel a copy or a turned picture
//                  put, at the rate four threads copy memory (copy_GBps, read and written
//                  bytes counted, the faster of the rates just before and just after the frames)
//   Read           a whole ten-page read in real time as the window runs it: from the start,
//                  a press on the forward arrow every 3 s, frames at 60 Hz drawn between ticks,
//                  pictures rasterised ahead on the worker and uploaded after the frame. Each
//                  frame's work on the main thread (ticks, draw, uploads) over 16.7 ms: median,
//                  99th percentile and worst (goal: no frame above 1.0, first shows included),
//                  the tick the worst frame ran, the frames drawn (a frame like the last one is
//                  not), and late pictures (shown a frame or more after they were first needed)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "app/canvas.h"
#include "app/fixed_step.h"
#include "app/scenario.h"
#include "book/open_book.h"

namespace {

using namespace hideaway;

constexpr double kFrame = 1.0 / 60;
constexpr int kTurnTicks = 72;

double seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Running {
  std::unique_ptr<Book> book = openBook(HIDEAWAY_CONTENT_DIR);
  std::unique_ptr<Stage> stage;
  Running(int width, int height) {
    for (const Sound* s : soundsByReach(*book)) s->data();  // as the window's decoder has them
    DeviceInfo d;
    d.screen = d.fullScreen = {double(width), double(height)};
    d.arch = buildArchitecture();
    stage = std::make_unique<Stage>(*book, bookRegistry().factory(), d);
    stage->start();
  }
  bool pressForward() {
    ClipRef forward = stage->root().path("forward.butt");
    if (forward) pressClip(*stage, forward);
    return bool(forward);
  }
};

// Bytes a second that four threads copy between buffers far larger than the caches, read and
// written bytes counted: the best of a few tries. Taken next to the frames it is set against,
// since what the machine's other work leaves of the bandwidth changes within a run.
double copyBandwidth() {
  constexpr int kThreads = 4;
  constexpr std::size_t kBytes = std::size_t(64) << 20;
  std::vector<std::vector<char>> from(kThreads, std::vector<char>(kBytes, 1)),
      to(kThreads, std::vector<char>(kBytes, 2));
  double best = 0;
  for (int attempt = 0; attempt < 5; ++attempt) {
    double start = seconds();
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
      threads.emplace_back([&, i] { std::memcpy(to[i].data(), from[i].data(), kBytes); });
    for (std::thread& t : threads) t.join();
    best = std::max(best, 2.0 * kThreads * kBytes / (seconds() - start));
  }
  return best;
}

// A whole frame: not only where it differs from the last.
double timedDraw(Canvas& canvas, Stage& stage) {
  canvas.drawer().redrawWhole();
  double start = seconds();
  canvas.draw(stage);
  return seconds() - start;
}

void HeaviestStop(benchmark::State& state) {
  int w = int(state.range(0)), h = int(state.range(1));
  Running run(w, h);
  Canvas canvas(w, h);
  for (int i = 0; i < 200; ++i) run.stage->tick();
  // Each stop at rest, drawn whole once its pictures are made; the one with the most work is
  // kept.
  int heaviest = 1, at = 1;
  std::uint64_t most = 0;
  for (;;) {
    canvas.draw(*run.stage);
    canvas.drawer().redrawWhole();
    canvas.draw(*run.stage);
    if (canvas.drawer().pixelsPut() > most) most = canvas.drawer().pixelsPut(), heaviest = at;
    if (at == 10 || !run.pressForward()) break;
    ++at;
    for (int i = 0; i < 240; ++i) run.stage->tick();
  }
  // Back to it: the rewind, then forward again.
  Running again(w, h);
  for (int i = 0; i < 200; ++i) again.stage->tick();
  for (int s = 1; s < heaviest; ++s) {
    again.pressForward();
    for (int i = 0; i < 240; ++i) again.stage->tick();
  }
  Canvas fresh(w, h);
  fresh.draw(*again.stage);  // rasterises what the stop shows, once
  // The faster of the copy rates just before and just after the frames: the stricter bound.
  double rate = copyBandwidth();
  double spent = 0;
  for (auto _ : state) spent += timedDraw(fresh, *again.stage);
  rate = std::max(rate, copyBandwidth());
  const double frame = spent / double(state.iterations());
  const double pixels = double(fresh.drawer().pixelsPut());
  // The clear and the rectangles read nothing; what opaque draws hide is neither drawn nor read.
  const double texels = double(fresh.drawer().texelsRead());
  const double boundBytes = 4.0 * w * h + 4.0 * texels;
  state.counters["frame_budget_ratio"] = frame / kFrame;
  state.counters["stop"] = heaviest;
  state.counters["quads"] = fresh.drawer().quadsDrawn();
  state.counters["pixels_put"] = pixels;
  state.counters["texels_read"] = texels;
  state.counters["copy_GBps"] = rate / 1e9;
  state.counters["bound_ratio"] = frame / (boundBytes / rate);
}
BENCHMARK(HeaviestStop)->Args({1024, 768})->Args({2048, 1536})->Unit(benchmark::kMillisecond);

void Read(benchmark::State& state) {
  int w = int(state.range(0)), h = int(state.range(1));
  for (auto _ : state) {
    Running run(w, h);
    Canvas canvas(w, h);
    canvas.drawer().setRealTime(true);
    View view = placeStage(run.book->design, w, h);
    FixedStep clock(1.0 / run.book->fps, 4);
    std::vector<double> frames;
    double worst = 0;
    long worstTick = 0;  // the tick the worst frame ran
    long drawn = 0;
    int presses = 0;
    auto next = std::chrono::steady_clock::now();
    // Start-up to the layout, then ten pages, then a last look.
    const long end = 150 + kTurnTicks * 10;
    while (run.stage->ticks() < end) {
      double start = seconds();
      int ticks = clock.advance(kFrame);
      for (int i = 0; i < ticks; ++i) {
        long t = run.stage->ticks();
        if (t >= 150 && (t - 150) % kTurnTicks == 0 && presses < 9) presses += run.pressForward();
        run.stage->tick();
      }
      double between = 1 - clock.untilNext() / clock.step();
      drawn += canvas.drawer().draw(*run.stage, view, between, true);
      canvas.drawer().uploadAhead();
      frames.push_back(seconds() - start);
      if (frames.back() > worst) worst = frames.back(), worstTick = run.stage->ticks();
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
    std::sort(frames.begin(), frames.end());
    auto at = [&](double q) { return frames[std::size_t(q * double(frames.size() - 1))] / kFrame; };
    state.counters["median"] = at(0.5);
    state.counters["p99"] = at(0.99);
    state.counters["worst"] = frames.back() / kFrame;
    state.counters["worst_at_tick"] = double(worstTick);
    state.counters["frames"] = double(frames.size());
    state.counters["drawn"] = double(drawn);
    state.counters["late_pictures"] = double(canvas.drawer().pictures().late());
    state.counters["turns"] = presses;
  }
}
BENCHMARK(Read)->Args({1024, 768})->Args({2048, 1536})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
