#include "navigation/page_stops.h"

#include "runtime/kind_params.h"
#include "shell/root_state.h"

namespace hideaway {

namespace {
// Arrows: an entrance only from rest; an exit always, whatever run is under way.
void bringIn(ClipRef arrow) {
  if (arrow.frame() == 1) arrow.gotoAndPlay("in");
}
void sendOut(ClipRef arrow) { arrow.gotoAndPlay("out"); }
}  // namespace

std::optional<StopTable> stopTableOf(const Book& book) {
  for (const auto& [cls, symbol] : book.symbols)
    if (symbol->behaviour && symbol->behaviour->kind == "camera") {
      KindParams p(*symbol->behaviour->params, book.where(*symbol));
      return readStopTable(p);
    }
  return std::nullopt;
}

RootState* PageStops::state() {
  if (!state_) state_ = rootState(stage_);
  return state_;
}

const StopTable* PageStops::table() {
  if (!tableRead_) {
    tableRead_ = true;
    table_ = stopTableOf(stage_.book());
  }
  return table_ ? &*table_ : nullptr;
}

int PageStops::count() {
  const StopTable* t = table();
  return t ? t->count() : 0;
}

ClipRef PageStops::path(ClipRef& cached, const char* dotted) {
  if (!cached) cached = stage_.root().path(dotted);
  return cached;
}

void PageStops::go(int stop) {
  RootState* s = state();
  const StopTable* t = table();
  if (!s || !t || stop < 1 || stop > t->count()) return;
  s->oldx = path(strip_, "cam1.cam2").x();
  s->goX = t->targetX[std::size_t(stop - 1)];
  s->newx = s->goX;
  const int left = s->setNow;
  s->setNow = stop;
  // Every position test reads the strip where it stands at this press, and is strict.
  stage_.announceStop({.entered = stop, .left = left, .x = s->oldx});
  moveArrows(stop);
  // The narration index after entering stop N (2..count) is N + 1.
  if (stop > 1) s->blopper = stop + 1;
}

// The arrows' rules, in stop indices: the last stop is the count.
void PageStops::moveArrows(int stop) {
  const int last = table_->count();
  if (stop == 1) sendOut(path(rewind_, "rewind"));
  if (stop == 2) bringIn(path(rewind_, "rewind"));
  if (stop == last - 1) bringIn(path(forward_, "forward"));
  if (stop == last) sendOut(path(forward_, "forward"));
}

void PageStops::goForward() {
  const RootState* s = state();
  if (s && s->setNow >= 1 && s->setNow < count()) go(s->setNow + 1);
}

void PageStops::goBack() {
  const RootState* s = state();
  if (s && s->setNow > 1 && s->setNow <= count()) go(s->setNow - 1);
}

void PageStops::goRewind() {
  const RootState* s = state();
  if (!s || !table()) return;
  if (s->setNow == count()) go(1);
  bringIn(path(forward_, "forward"));
}

}  // namespace hideaway
