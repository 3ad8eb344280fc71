#pragma once
// DrawAhead: pictures drawn on a thread of their own before anyone needs them, so that the
// tick that needs one finds it drawn. The thread has a rasteriser of its own (librsvg and cairo
// draw on one handle and one surface per draw, so a second thread draws safely) and starts on
// the first request: an owner that never asks has no thread. The asker takes a finished
// bitmap, waits for one in progress, and draws one itself when the thread has not begun it.
//
// Natively runtime/draw_ahead.cpp; the web build's drawing only notes a size, and there
// nothing is drawn ahead (web/draw_ahead_web.cpp): every take says "draw it yourself".

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/media.h"

namespace hideaway {

class DrawAhead {
 public:
  using Key = std::pair<const Picture*, double>;  // a picture at a scale
  // How the thread draws; by default with its own Rasteriser (tests hand in one they pace).
  using Draw = std::function<BitmapPtr(const Picture&, double scale)>;

  explicit DrawAhead(Draw draw = {});
  ~DrawAhead();  // finishes the draw in progress, drops the rest, joins the thread
  DrawAhead(const DrawAhead&) = delete;
  DrawAhead& operator=(const DrawAhead&) = delete;

  // Queues the draws in this order, after those queued already; a key queued, in progress or
  // drawn is left alone. The pictures must outlive this object.
  void request(const std::vector<Key>& keys);
  // The bitmap of `key`, handed over and forgotten here: the finished one, or the one in
  // progress once it is finished. Null when the thread has not begun it (it leaves the queue:
  // the caller draws it) or it was never requested.
  BitmapPtr take(Key key);
  // Nothing queued, in progress or waiting to be taken.
  bool idle() const;

 private:
  struct Work;
  Draw draw_;
  std::unique_ptr<Work> work_;  // null until the first request
};

}  // namespace hideaway
