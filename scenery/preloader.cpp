#include "scenery/preloader.h"

#include "runtime/kind_params.h"
#include "scenery/cache_operations.h"
#include "shell/root_state.h"

namespace hideaway {

PreloaderDef readPreloader(KindParams& p) {
  PreloaderDef d;
  d.pictures = p.names("pictures");
  if (d.pictures.size() > std::size_t(Preloader::kMaxPictures))
    p.fail("pictures", "lists " + std::to_string(d.pictures.size()) + " pictures; at most " +
                           std::to_string(Preloader::kMaxPictures) +
                           " are drawn before the preloader hands over on its frame " +
                           std::to_string(Preloader::kRelease));
  return d;
}

std::vector<std::string> preloaderPictures(const Book& book) {
  for (const auto& [cls, symbol] : book.symbols)
    if (symbol->behaviour && symbol->behaviour->kind == "preloader") {
      KindParams p(*symbol->behaviour->params, book.where(*symbol));
      return readPreloader(p).pictures;
    }
  return {};
}

Needs Preloader::needs(const PreloaderDef& def) {
  Needs n;
  n.frames = kLast;
  n.pictures = def.pictures;
  return n;
}

Preloader::Preloader(ClipRef self, std::shared_ptr<const PreloaderDef> def)
    : Behaviour(self), def_(std::move(def)) {
  script(1, [this] { setUp(); });
  if (!def_->pictures.empty())
    script(kFirstDraw, lastDraw(def_->pictures.size()), 2, [this] { drawScheduled(); });
  script(kRelease, [this] { releaseRoot(); });
  script(kLast, [this] { finish(); });
}

void Preloader::setUp() {
  self().setInput(false);
  self().setInputChildren(false);
  // The root's frame 1 has run by now, so its cache exists; the pictures were made at load.
  state_ = rootState(stage());
  const auto& book = stage().book().pictures;
  pictures_.clear();
  for (const std::string& name : def_->pictures) {
    auto it = book.find(name);
    pictures_.push_back(it == book.end() ? nullptr : it->second.get());
  }
  // Each is drawn ahead, off the tick, so that its frame finds it ready (or waits for the
  // rest of its draw) instead of drawing it then; what the cache holds, and when, is the same.
  if (state_)
    state_->cachedData.drawAhead(pictures_, stage().rasteriser());
}

void Preloader::drawScheduled() {
  const std::size_t k = static_cast<std::size_t>(self().frame() - kFirstDraw) / 2;
  if (state_ && k < pictures_.size() && pictures_[k])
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
