// Start-up cache costs. Each PreCache draw of the 21 scenery pictures as a share of the
// 24 Hz tick budget (goal: the largest below 0.25, since a draw shares its tick with the rest
// of the book), and the memory the cache keeps against the pixel bytes of its bitmaps
// (goal: at most 1.05, i.e. the nodes that show a picture copy nothing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <set>
#include <unistd.h>

#include "book/open_book.h"
#include "shell/root_state.h"
#include "scenery/preloader.h"

namespace hideaway {
namespace {

constexpr double kTickSeconds = 1.0 / 24;

const Book& book() {
  static std::unique_ptr<Book> b = openBook(HIDEAWAY_CONTENT_DIR);
  return *b;
}

// The preloader's pictures, in the order it draws them.
const std::vector<std::string>& schedule() {
  static const std::vector<std::string> pictures = preloaderPictures(book());
  return pictures;
}

// Resident set size of this process, in bytes.
std::size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void PreCacheDraw(benchmark::State& state) {
  if (static_cast<std::size_t>(state.range(0)) >= schedule().size()) {
    state.SkipWithError("the preloader lists fewer pictures");
    return;
  }
  const std::string& name = schedule()[static_cast<std::size_t>(state.range(0))];
  const Picture& picture = *book().pictures.find(name)->second;
  Rasteriser rasteriser;
  double seconds = 0;
  for (auto _ : state) {
    BitmapCache cache;  // a fresh cache each time, so that every PreCache draws
    auto start = std::chrono::steady_clock::now();
    cache.preCache(picture, rasteriser);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(cache.find(name));
  }
  state.SetLabel(std::string(name) + " " + std::to_string(int(picture.size.width)) + "x" +
                 std::to_string(int(picture.size.height)));
  state.counters["tick_ratio"] = seconds / static_cast<double>(state.iterations()) / kTickSeconds;
}

// The whole start-up of the real book up to its layout frame, then: the pixel bytes the 21
// pictures need, the distinct bitmaps that the cache and every bitmap node hold, and how much
// the process grew while the preloader drew.
void CacheResidentMemory(benchmark::State& state) {
  const Book& b = book();
  std::size_t pixelBytes = 0;
  for (const std::string& name : schedule()) {
    const Size s = b.pictures.find(name)->second->size;
    pixelBytes += static_cast<std::size_t>(std::ceil(s.width) * std::ceil(s.height)) * 4;
  }
  double heldRatio = 0, residentRatio = 0;
  for (auto _ : state) {
    const std::size_t before = residentBytes();
    Stage stage(b, bookRegistry().factory());
    stage.start();
    for (int i = 0; i < 200 && stage.root().frame() < 15; ++i) stage.tick();
    const std::size_t after = residentBytes();

    std::set<const Bitmap*> shown;
    stage.forEach([&](Clip& c) {
      if (c.kind == NodeKind::Bitmap && c.bitmap) shown.insert(c.bitmap.get());
    });
    const BitmapCache& cache = rootState(stage)->cachedData;
    std::set<const Bitmap*> cached;
    for (const std::string& name : schedule()) cached.insert(cache.find(name).get());
    std::size_t held = cache.heldBytes();
    for (const Bitmap* bitmap : shown)
      if (!cached.count(bitmap)) held += bitmap->bytes();  // a node with pixels of its own
    heldRatio = static_cast<double>(held) / static_cast<double>(pixelBytes);
    residentRatio = static_cast<double>(after > before ? after - before : 0) /
                    static_cast<double>(pixelBytes);
    state.counters["shown_bitmaps"] = static_cast<double>(shown.size());
  }
  state.counters["pixel_MB"] = static_cast<double>(pixelBytes) / 1e6;
  state.counters["held_ratio"] = heldRatio;
  state.counters["resident_ratio"] = residentRatio;
}
// Registered first: once the draws above have run, freed pixel memory stays in the heap and
// the growth that the start-up shows would be too small.
BENCHMARK(CacheResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
// The book's 21 pictures (a preloader with fewer skips the rest).
BENCHMARK(PreCacheDraw)->DenseRange(0, 20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hideaway
