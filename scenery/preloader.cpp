#include "scenery/preloader.h"

#include "scenery/cache_operations.h"
#include "shell/root_state.h"

namespace hideaway {

Needs Preloader::needs() {
  Needs n;
  n.frames = kLast;
  for (std::string_view name : kSchedule) n.pictures.emplace_back(name);
  return n;
}

Preloader::Preloader(ClipRef self) : Behaviour(self) {
  script(1, [this] { setUp(); });
  script(kFirstDraw, kLastDraw, 2, [this] { drawScheduled(); });
  script(kRelease, [this] { releaseRoot(); });
  script(kLast, [this] { finish(); });
}

void Preloader::setUp() {
  self().setInput(false);
  self().setInputChildren(false);
  // The root's frame 1 has run by now, so its cache exists; the pictures were made at load.
  state_ = rootState(stage());
  const auto& book = stage().book().pictures;
  for (std::size_t i = 0; i < kSchedule.size(); ++i) {
    auto it = book.find(kSchedule[i]);
    pictures_[i] = it == book.end() ? nullptr : it->second.get();
  }
  // Each is drawn ahead, off the tick, so that its frame finds it ready (or waits for the
  // rest of its draw) instead of drawing it then; what the cache holds, and when, is the same.
  if (state_)
    state_->cachedData.drawAhead({pictures_.begin(), pictures_.end()}, stage().rasteriser());
}

void Preloader::drawScheduled() {
  const std::size_t k = static_cast<std::size_t>(self().frame() - kFirstDraw) / 2;
  if (state_ && pictures_[k])
    CacheOperations(state_->cachedData, stage().rasteriser()).PreCache(*pictures_[k]);
}

// Playing a root that is still on its way to frame 13 changes nothing; the content places
// frame 76 long after the root has halted there.
void Preloader::releaseRoot() { self().parent().play(); }

void Preloader::finish() {
  self().setInput(false);
  self().setInputChildren(false);
  self().setVisible(false);
  self().stop();
}

}  // namespace hideaway
