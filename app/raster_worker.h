#pragma once
// A thread that rasterises pictures ahead of need, with its own rasteriser (librsvg and cairo
// work on one handle and one surface per draw, so a second thread draws safely). The window's
// drawer asks it for the pictures near the window and takes the pixels when they are done; a
// picture needed at once is drawn on the asking thread unless the worker has begun it.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "app/pixels.h"
#include "runtime/media.h"

namespace hideaway {

// Which squares of a picture's pixels are empty, opaque or mixed, so that the drawer skips the
// empty ones and copies the opaque ones without blending.
struct Tiles {
  static constexpr int kSize = 64;  // pixels a side
  enum Kind : std::uint8_t { Empty, Opaque, Mixed };
  int columns = 0, rows = 0;
  std::vector<Kind> kinds;  // row by row
  Kind at(int column, int row) const { return kinds[std::size_t(row) * columns + column]; }
  static Tiles of(const Bitmap& b);
};

// A picture under the linear part of a transform, in pixels per design unit: `scale` times the
// identity for an upright picture.
struct RasterKey {
  const Picture* picture = nullptr;
  double a = 1, b = 0, c = 0, d = 1;
  static RasterKey upright(const Picture& p, double scale) { return {&p, scale, 0, 0, scale}; }
  bool isUpright() const { return b == 0 && c == 0 && a == d && a > 0; }
  auto operator<=>(const RasterKey&) const = default;
};

class RasterWorker {
 public:
  using Key = RasterKey;
  struct Done {
    Key key;
    BitmapPtr pixels;
    std::shared_ptr<const Image> image;  // instead of `pixels`, for a worker that premultiplies
    Point at;  // the pixels' top-left corner from the picture's origin, in whole pixels
    bool opaque = false;  // every pixel fully opaque
    std::shared_ptr<const Tiles> tiles;
  };

  // With `premultiply`, draws come as images (the software renderer's), made on the worker.
  explicit RasterWorker(bool premultiply = false);
  ~RasterWorker();  // finishes the draw in progress, drops the rest
  RasterWorker(const RasterWorker&) = delete;
  RasterWorker& operator=(const RasterWorker&) = delete;

  // Queues a draw; `soon` puts it first. A key queued, in progress or done is left alone.
  void request(Key key, bool soon = false);
  // Moves the finished draws into `out`.
  void take(std::vector<Done>& out);
  // The draw of `key` now: taken from the finished ones, waited for when in progress, else
  // drawn on this thread.
  Done now(Key key);
  std::size_t draws() const { return draws_; }

 private:
  void run();
  Done draw(Rasteriser& r, Key key) const;

  mutable std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<Key> queue_;
  std::vector<Key> busy_;  // queued or in progress
  std::vector<Done> done_;
  bool stop_ = false;
  const bool premultiply_;
  std::atomic<std::size_t> draws_{0};
  Rasteriser rasteriser_;  // the worker's
  Rasteriser here_;        // the asking thread's
  std::thread thread_;     // last: starts once the rest stands
};

}  // namespace hideaway
