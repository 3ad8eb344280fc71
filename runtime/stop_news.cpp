// The stop news: listeners by owner, heard in turn, parents first, in display order.
#include <algorithm>

#include "runtime/stage.h"

namespace hideaway {

void Stage::listenStops(ClipId owner, StopTurn turn, std::function<void(const StopNews&)> fn) {
  stopListeners_.push_back(std::make_unique<StopListener>(StopListener{owner, turn, std::move(fn)}));
}

// Pre-order of the display tree: an ancestor first, else the branch lower in the display list
// of the nearest common parent.
bool Stage::displayedBefore(ClipId a, ClipId b) {
  auto chain = [this](ClipId c, std::vector<ClipId>& out) {
    out.clear();
    for (; get(c); c = get(c)->parent) out.push_back(c);
  };
  chain(a, chainA_);
  chain(b, chainB_);
  auto ia = chainA_.rbegin(), ib = chainB_.rbegin();
  for (; ia != chainA_.rend() && ib != chainB_.rend() && *ia == *ib; ++ia, ++ib) {
  }
  if (ia == chainA_.rend() || ib == chainB_.rend()) return ia == chainA_.rend() && ib != chainB_.rend();
  const std::vector<ClipId>& kids = get(get(*ia)->parent)->children;
  return std::find(kids.begin(), kids.end(), *ia) < std::find(kids.begin(), kids.end(), *ib);
}

void Stage::announceStop(const StopNews& news) {
  if (!fault_.empty()) return;
  Entry e(*this);
  const bool nested = announcing_ > 0;
  ++announcing_;
  // Listeners of clips that have gone end here; one added while the news is heard hears the
  // next. An announcement made while one is heard (by a rule's own script) takes its own list.
  if (!nested) std::erase_if(stopListeners_, [this](const auto& l) { return !get(l->owner); });
  std::vector<StopListener*> own;
  std::vector<StopListener*>& order = nested ? own : hearing_;
  order.clear();
  for (const auto& l : stopListeners_)
    if (get(l->owner)) order.push_back(l.get());
  // An insertion sort: stable, in place (no buffer to allocate), and the listeners are few.
  auto before = [this](StopListener* a, StopListener* b) {
    if (a->turn != b->turn) return a->turn == StopTurn::Early;
    return displayedBefore(a->owner, b->owner);
  };
  for (std::size_t i = 1; i < order.size(); ++i)
    for (std::size_t j = i; j > 0 && before(order[j], order[j - 1]); --j)
      std::swap(order[j], order[j - 1]);
  const std::size_t n = order.size();
  for (std::size_t i = 0; i < n && fault_.empty(); ++i)
    if (get(order[i]->owner)) order[i]->fn(news);
  --announcing_;
}

}  // namespace hideaway
