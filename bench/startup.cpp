// The start of the book, as the window makes it before its first frame: opening the content
// folder (reading and checking it, the sounds' headers included), starting the thread that
// decodes the sounds, making the stage and starting it, and the first complete frame drawn at
// 1024x768. Each iteration is a first open: a fresh Book, Stage and Canvas, so that none of our
// own caches is warm (the system's file cache is).
//
//   open_ms, stage_ms, frame_ms, total_ms   wall time of each part and of the whole
//                                           (goal: total below 300)
//   sounds_ready_ms     from the start until the thread has decoded every sound
//   sound_MB            the decoded samples the book then holds (its encoded bytes are freed)
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/canvas.h"
#include "app/sound_warmer.h"
#include "book/open_book.h"

namespace {

using namespace hideaway;

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void StartToFirstFrame(benchmark::State& state) {
  bookRegistry();  // made once per process, before any book opens
  double open = 0, stage = 0, frame = 0, ready = 0, soundBytes = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    std::unique_ptr<Book> book = openBook(HIDEAWAY_CONTENT_DIR);
    open += since(t0);

    auto t1 = Clock::now();
    SoundWarmer warmer(soundsByReach(*book));
    DeviceInfo d;
    d.screen = d.fullScreen = {1024, 768};
    d.arch = buildArchitecture();
    Stage s(*book, bookRegistry().factory(), d);
    s.start();
    stage += since(t1);

    auto t2 = Clock::now();
    Canvas canvas(1024, 768);
    canvas.draw(s);
    frame += since(t2);
    benchmark::DoNotOptimize(canvas.drawer().quadsDrawn());

    warmer.finish();
    ready += since(t0);
    soundBytes = 0;
    for (const auto& [file, sound] : book->sounds)
      soundBytes += double(sound->data().samples.capacity() * sizeof(std::int16_t));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["open_ms"] = open / n;
  state.counters["stage_ms"] = stage / n;
  state.counters["frame_ms"] = frame / n;
  state.counters["total_ms"] = (open + stage + frame) / n;
  state.counters["sounds_ready_ms"] = ready / n;
  state.counters["sound_MB"] = soundBytes / 1e6;
}
BENCHMARK(StartToFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
