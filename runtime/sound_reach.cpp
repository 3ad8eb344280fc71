// The order in which a front end decodes the sounds ahead of their first play.
#include <algorithm>
#include <map>
#include <queue>

#include "runtime/book.h"

namespace hideaway {

std::vector<const Sound*> soundsByReach(const Book& book) {
  // The earliest tick at which each class can be placed, were every clip to play on from its
  // frame 1: the root at 0, a child placed from frame f of its parent f - 1 ticks after it.
  // Behaviours stop and move clips, so this is a guess, but a start's first sounds come first.
  std::map<const Symbol*, long> placedAt;
  using Entry = std::pair<long, const Symbol*>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  auto reach = [&](const Symbol* s, long tick) {
    auto [it, added] = placedAt.try_emplace(s, tick);
    if (!added && it->second <= tick) return;
    it->second = tick;
    queue.push({tick, s});
  };
  if (const Symbol* root = book.symbol(book.rootClass)) reach(root, 0);
  // Each sound at the earliest tick it can start; among equals, the first one found.
  std::map<const Sound*, std::pair<long, long>> soonest;
  long found = 0;
  while (!queue.empty()) {
    auto [tick, s] = queue.top();
    queue.pop();
    if (placedAt[s] != tick) continue;  // reached sooner since
    for (const SoundPlacement& sp : s->sounds) {
      if (!sp.sound) continue;
      auto [it, added] = soonest.try_emplace(sp.sound, tick + sp.from - 1, found++);
      if (!added) it->second.first = std::min(it->second.first, tick + sp.from - 1);
    }
    for (const Placement& p : s->placements)
      if (p.kind == NodeKind::Clip && p.symbol) reach(p.symbol, tick + p.from - 1);
  }
  std::vector<const Sound*> order;
  for (const auto& [sound, when] : soonest) order.push_back(sound);
  std::sort(order.begin(), order.end(),
            [&](const Sound* a, const Sound* b) { return soonest.at(a) < soonest.at(b); });
  // Then the sounds of classes that only behaviours place, in the book's order.
  for (const auto& [file, sound] : book.sounds)
    if (!soonest.count(sound.get())) order.push_back(sound.get());
  return order;
}

}  // namespace hideaway
