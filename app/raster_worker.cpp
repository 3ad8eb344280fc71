#include "app/raster_worker.h"

#include <algorithm>

namespace hideaway {

RasterWorker::RasterWorker() : thread_([this] { run(); }) {}

RasterWorker::~RasterWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

Tiles Tiles::of(const Bitmap& b) {
  Tiles t;
  t.columns = (b.width + kSize - 1) / kSize;
  t.rows = (b.height + kSize - 1) / kSize;
  t.kinds.assign(std::size_t(t.columns) * t.rows, Empty);
  std::vector<std::uint8_t> seen(t.kinds.size(), 0);  // bit 1: some pixel clear, 2: some opaque
  for (int y = 0; y < b.height; ++y) {
    const std::uint32_t* row = b.pixels.data() + std::size_t(y) * b.width;
    std::uint8_t* tiles = seen.data() + std::size_t(y / kSize) * t.columns;
    for (int x = 0; x < b.width; ++x) {
      std::uint32_t a = row[x] >> 24;
      tiles[x / kSize] |= a == 255 ? 2 : a == 0 ? 1 : 3;
    }
  }
  for (std::size_t i = 0; i < seen.size(); ++i)
    t.kinds[i] = seen[i] == 1 ? Empty : seen[i] == 2 ? Opaque : Mixed;
  return t;
}

RasterWorker::Done RasterWorker::draw(Rasteriser& r, Key key) {
  Done d;
  d.key = key;
  d.pixels = r.draw(*key.first, key.second);
  auto tiles = std::make_shared<Tiles>(Tiles::of(*d.pixels));
  d.opaque = std::all_of(tiles->kinds.begin(), tiles->kinds.end(),
                         [](Tiles::Kind k) { return k == Tiles::Opaque; });
  d.tiles = std::move(tiles);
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
    bool inProgress = queued == queue_.end() &&
                      std::find(busy_.begin(), busy_.end(), key) != busy_.end();
    if (!inProgress) {
      if (queued != queue_.end()) queue_.erase(queued), std::erase(busy_, key);
      lock.unlock();
      ++draws_;
      return draw(here_, key);
    }
    finished_.wait(lock);
  }
}

void RasterWorker::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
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
