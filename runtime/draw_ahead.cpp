/*
 * Draws requested pictures on one background thread and hands each bitmap over once. A key moves
 * from the queue to `current` and then to `done`, where take() removes it; all three are guarded
 * by one mutex, which is released while a picture is being drawn. One condition variable wakes the
 * thread for work or for the end, the other tells a waiting taker that a draw has finished.
 */
#include "runtime/draw_ahead.h"

#include "runtime/drawing_stop.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace hideaway {

struct DrawAhead::Work {
  std::mutex mutex;
  std::condition_variable wake, finished;
  std::deque<Key> queue;
  bool drawing = false;  // `current` is being drawn
  Key current{nullptr, 0};
  std::vector<std::pair<Key, BitmapPtr>> done;
  bool stop = false;
  Draw draw;
  Rasteriser rasteriser;  // the thread's own, when `draw` is empty
  std::thread thread;     // last: starts once the rest stands

  explicit Work(Draw d) : draw(std::move(d)), thread([this] { run(); }) {}
  ~Work() {
    {
      // The flag is set under the mutex so that the thread cannot miss it between testing its
      // condition and falling asleep.
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    wake.notify_all();
    thread.join();
  }

  void run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stop || !queue.empty(); });
      // Stopping is tested before the queue, so draws still waiting are dropped.
      if (stop) return;
      // The local copy is used while the mutex is released; `current` is what takers compare
      // against under it.
      const Key key = current = queue.front();
      queue.pop_front();
      drawing = true;
      // Drawing without the lock lets request() and take() go on meanwhile.
      lock.unlock();
      const Picture& picture = *key.first;
      BitmapPtr bitmap = draw ? draw(picture, key.second) : rasteriser.draw(picture, key.second);
      lock.lock();
      drawing = false;
      done.emplace_back(key, std::move(bitmap));
      finished.notify_all();
    }
  }

  // The caller must hold the mutex. The search is linear over both the queue and the finished
  // bitmaps.
  bool known(const Key& key) const {
    return (drawing && current == key) ||
           std::find(queue.begin(), queue.end(), key) != queue.end() ||
           std::any_of(done.begin(), done.end(), [&](const auto& d) { return d.first == key; });
  }
};

DrawAhead::DrawAhead(Draw draw) : draw_(std::move(draw)) {}
// Defined here because destroying the unique_ptr needs the complete Work type.
DrawAhead::~DrawAhead() = default;

void DrawAhead::request(const std::vector<Key>& keys) {
  if (keys.empty()) return;
  if (!work_) work_ = std::make_unique<Work>(draw_);
  {
    std::lock_guard<std::mutex> lock(work_->mutex);
    // Each key is queued before the next is tested, so a key listed twice in one request is drawn
    // once.
    for (const Key& key : keys)
      if (key.first && !work_->known(key)) work_->queue.push_back(key);
  }
  work_->wake.notify_one();
}

BitmapPtr DrawAhead::take(Key key) {
  if (!work_) return nullptr;
  Work& w = *work_;
  std::unique_lock<std::mutex> lock(w.mutex);
  // Waits out the draw of this key if it is the one in progress; any other is not waited for.
  // Drawing abandoned (the window closing) ends the wait: the caller's own draw is then empty.
  while (w.drawing && w.current == key && !drawingAbandoned()) {
    // Waits in slices of 20 ms so that the abandon test is repeated. The lock is dropped around
    // the callback, which lets the thread store its bitmap in the meantime.
    if (w.finished.wait_for(lock, std::chrono::milliseconds(20)) == std::cv_status::timeout) {
      lock.unlock();
      whileWaitingForADraw();
      lock.lock();
    }
  }
  auto found = std::find_if(w.done.begin(), w.done.end(),
                            [&](const auto& d) { return d.first == key; });
  if (found != w.done.end()) {
    BitmapPtr bitmap = std::move(found->second);
    // Once erased, the key is no longer known and can be requested again.
    w.done.erase(found);
    return bitmap;
  }
  auto queued = std::find(w.queue.begin(), w.queue.end(), key);
  // Taken out of the queue so that the thread does not repeat the draw the caller is about to
  // make.
  if (queued != w.queue.end()) w.queue.erase(queued);
  return nullptr;
}

bool DrawAhead::idle() const {
  if (!work_) return true;
  std::lock_guard<std::mutex> lock(work_->mutex);
  // Finished bitmaps nobody has taken count as work, so this stays false until they are collected.
  return !work_->drawing && work_->queue.empty() && work_->done.empty();
}

}  // namespace hideaway
