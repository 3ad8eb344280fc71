/*
 * Draws pictures on a second thread and hands the results back under one mutex. A requested key
 * stands in queue_ and busy_, leaves queue_ when its draw begins, and leaves busy_ as its result
 * enters done_, so a repeated request finds it and does not queue it again. The lock is released
 * while drawing, which works because each side has its own rasteriser. Results leave done_ through
 * take(), all at once, or now(), one at a time.
 */
#include "app/raster_worker.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "runtime/drawing_stop.h"

namespace hideaway {

RasterWorker::RasterWorker(bool premultiply) : premultiply_(premultiply), thread_([this] { run(); }) {}

RasterWorker::~RasterWorker() {
  {
    // Set under the mutex, so that the worker cannot miss it between testing its wait condition
    // and falling asleep.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

Tiles Tiles::of(const Bitmap& b) {
  Tiles t;
  // Rounded up: a width of 130 gives (130 + 63) / 64 = 3 columns, the last one 2 pixels wide.
  t.columns = (b.width + kSize - 1) / kSize;
  t.rows = (b.height + kSize - 1) / kSize;
  t.kinds.assign(std::size_t(t.columns) * t.rows, Empty);
  std::vector<std::uint8_t> seen(t.kinds.size(), 0);  // bit 1: some pixel clear, 2: some opaque
  for (int y = 0; y < b.height; ++y) {
    const std::uint32_t* row = b.pixels.data() + std::size_t(y) * b.width;
    std::uint8_t* tiles = seen.data() + std::size_t(y / kSize) * t.columns;
    for (int x = 0; x < b.width; ++x) {
      std::uint32_t a = row[x] >> 24;
      // A half-clear pixel sets both bits, just as a clear and an opaque pixel in one tile do, so
      // 3 means Mixed either way.
      tiles[x / kSize] |= a == 255 ? 2 : a == 0 ? 1 : 3;
    }
  }
  for (std::size_t i = 0; i < seen.size(); ++i)
    t.kinds[i] = seen[i] == 1 ? Empty : seen[i] == 2 ? Opaque : Mixed;
  return t;
}

RasterWorker::Done RasterWorker::draw(Rasteriser& r, Key key) const {
  Done d;
  d.key = key;
  if (key.isUpright()) {
    d.pixels = r.draw(*key.picture, key.a);
  } else {
    // Turned or leaning: drawn upright in the box that holds it, so that it shows as a copy.
    const Size& size = key.picture->size;
    Rect box = Affine{key.a, key.b, key.c, key.d, 0, 0}.applyBounds({0, 0, size.width, size.height});
    // Rounded outwards, so that edge pixels covered in part are kept: a box from -10.3 to 20.6
    // becomes -11 to 21, 32 pixels wide. The draw is shifted by 11 to start inside the bitmap, and
    // `at` keeps the -11 for placing it.
    double x0 = std::floor(box.x), y0 = std::floor(box.y);
    double x1 = std::ceil(box.x + box.width), y1 = std::ceil(box.y + box.height);
    // Tested before the casts below, since a double beyond the range of int has no defined
    // conversion; such a box is passed on as size 0.
    bool fits = x1 - x0 < 1e5 && y1 - y0 < 1e5;  // the rasteriser refuses what is too big
    d.pixels = r.draw(*key.picture, Affine{key.a, key.b, key.c, key.d, -x0, -y0},
                      fits ? std::max(1, int(x1 - x0)) : 0, fits ? std::max(1, int(y1 - y0)) : 0);
    d.at = {x0, y0};
  }
  auto tiles = std::make_shared<Tiles>(Tiles::of(*d.pixels));
  d.opaque = std::all_of(tiles->kinds.begin(), tiles->kinds.end(),
                         [](Tiles::Kind k) { return k == Tiles::Opaque; });
  d.tiles = std::move(tiles);
  if (premultiply_) {
    const Bitmap& b = *d.pixels;
    d.image = premultipliedImage(b.pixels.data(), b.width, b.height, b.width);
    // Dropped last: the tiles and the image are both made from these pixels.
    d.pixels.reset();
  }
  return d;
}

void RasterWorker::request(Key key, bool soon) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::find(busy_.begin(), busy_.end(), key) != busy_.end()) {
      // Already queued: move it to the front when it is wanted soon.
      auto at = std::find(queue_.begin(), queue_.end(), key);
      if (soon && at != queue_.end()) queue_.erase(at), queue_.push_front(key);
      return;
    }
    for (const Done& d : done_)
      if (d.key == key) return;
    busy_.push_back(key);
    soon ? queue_.push_front(key) : queue_.push_back(key);
  }
  wake_.notify_one();
}

void RasterWorker::take(std::vector<Done>& out) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Done& d : done_) out.push_back(std::move(d));
  done_.clear();
}

RasterWorker::Done RasterWorker::now(Key key) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    auto found = std::find_if(done_.begin(), done_.end(), [&](const Done& d) { return d.key == key; });
    if (found != done_.end()) {
      Done d = std::move(*found);
      done_.erase(found);
      return d;
    }
    auto queued = std::find(queue_.begin(), queue_.end(), key);
    // In busy_ but no longer in queue_ means that the worker is drawing it at this moment.
    bool inProgress = queued == queue_.end() &&
                      std::find(busy_.begin(), busy_.end(), key) != busy_.end();
    // Drawing abandoned (the window closing): not waited for; the draw here is then empty.
    if (!inProgress || drawingAbandoned()) {
      // Withdrawn from both lists, so that the worker does not draw it a second time and a later
      // request is not taken for a repeat.
      if (queued != queue_.end()) queue_.erase(queued), std::erase(busy_, key);
      lock.unlock();
      ++draws_;
      return draw(here_, key);
    }
    // Wakes at least every 20 ms to run whileWaitingForADraw() without the lock, so the worker can
    // store its result meanwhile; the loop then looks at everything afresh.
    if (finished_.wait_for(lock, std::chrono::milliseconds(20)) == std::cv_status::timeout) {
      lock.unlock();
      whileWaitingForADraw();
      lock.lock();
    }
  }
}

void RasterWorker::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    // Tested before the queue is touched, so keys still waiting are dropped at shutdown.
    if (stop_) return;
    Key key = queue_.front();
    queue_.pop_front();
    lock.unlock();
    Done d = draw(rasteriser_, key);
    ++draws_;
    lock.lock();
    std::erase(busy_, key);
    done_.push_back(std::move(d));
    finished_.notify_all();
  }
}

}  // namespace hideaway
