// The advance pass, and the order it goes in without walking the tree.
//
// Every clip carries `order`, a number that grows along a walk of the tree, parents first, in
// display order. A clip gets it when it enters the tree, in the gap its neighbours in that walk
// leave; when a gap is used up, every clip is numbered afresh. The clips that may advance are
// kept in a list sorted by it, so a tick visits the clips that play and none of those that are
// stopped, however many the book holds.
#include <algorithm>
#include <limits>

#include "runtime/stage.h"

namespace hideaway {

namespace {
// Between neighbours where there is room: a million clips fit between any two, and sixteen
// million one after another at the end of the tree.
constexpr std::uint64_t kStep = std::uint64_t(1) << 40;
constexpr std::uint64_t kEnd = std::numeric_limits<std::uint64_t>::max();

bool isClip(const Clip* c) { return c && c->kind == NodeKind::Clip; }
}  // namespace

// The order of the clip just before c's subtree in the walk: the last clip of the subtree of
// the clip sibling before it, or its parent.
std::uint64_t Stage::orderBefore(const Clip& c) const {
  const Clip* p = get(c.parent);
  if (!p) return 0;
  const Clip* prev = nullptr;
  auto at = std::find(p->children.begin(), p->children.end(), c.id);
  while (!prev && at != p->children.begin()) {
    const Clip* k = get(*--at);
    if (isClip(k)) prev = k;
  }
  if (!prev) return p->order;
  for (;;) {
    const Clip* last = nullptr;
    for (auto it = prev->children.rbegin(); !last && it != prev->children.rend(); ++it) {
      const Clip* k = get(*it);
      if (isClip(k)) last = k;
    }
    if (!last) return prev->order;
    prev = last;
  }
}

// The order of the first clip after c's subtree in the walk; kEnd when there is none.
std::uint64_t Stage::orderAfter(const Clip& c) const {
  for (const Clip* x = &c;;) {
    const Clip* p = get(x->parent);
    if (!p) return kEnd;
    auto at = std::find(p->children.begin(), p->children.end(), x->id);
    if (at != p->children.end()) ++at;
    for (; at != p->children.end(); ++at) {
      const Clip* k = get(*at);
      if (isClip(k)) return k->order;
    }
    x = p;
  }
}

// A new clip's whole subtree stands: it is numbered in one go, evenly in its gap.
void Stage::placeBuilt(ClipId id) {
  if (orderStale_) {
    orderStale_ = false;
    relabel();
  } else if (Clip* c = get(id)) {
    placeOrder(*c);
  }
}

// Numbers c and its subtree (just built, or moved) in the gap around it.
void Stage::placeOrder(Clip& c) {
  std::uint64_t lo = orderBefore(c), hi = orderAfter(c);
  std::uint64_t clips = 0;
  auto count = [&](auto& self, const Clip& k) -> void {
    ++clips;
    for (ClipId id : k.children)
      if (const Clip* child = get(id); isClip(child)) self(self, *child);
  };
  count(count, c);
  // Two apart at least, so that a removed clip's place can still be told during a renumbering.
  std::uint64_t room = hi > lo ? (hi - lo) / (clips + 1) : 0;
  if (room < 2) return relabel();
  std::uint64_t step = std::min(room, kStep), at = lo;
  auto number = [&](auto& self, Clip& k) -> void {
    k.order = at += step;
    for (ClipId id : k.children)
      if (Clip* child = get(id); isClip(child)) self(self, *child);
  };
  number(number, c);
}

// Numbers every clip afresh, evenly spaced. The pass's place (the clip it advances, which may
// have gone meanwhile) moves to the same place among the new numbers.
void Stage::relabel() {
  Clip* root = get(root_);
  if (!root) return;
  std::uint64_t clips = 0;
  auto count = [&](auto& self, const Clip& k) -> void {
    ++clips;
    for (ClipId id : k.children)
      if (const Clip* child = get(id); isClip(child)) self(self, *child);
  };
  count(count, *root);
  const std::uint64_t step = std::min(kStep, kEnd / (clips + 2));
  const std::uint64_t was = advancing_;
  std::uint64_t at = 0, now = 0;
  auto number = [&](auto& self, Clip& k) -> void {
    const std::uint64_t old = k.order;
    k.order = at += step;
    // A clip numbered 0 was being placed when the numbers ran out: it tells nothing.
    if (was && old && old <= was) now = k.order + (old == was ? 0 : 1);
    for (ClipId id : k.children)
      if (Clip* child = get(id); isClip(child)) self(self, *child);
  };
  number(number, *root);
  if (was) advancing_ = std::max<std::uint64_t>(now, 1);
  orderDirty_ = true;
}

void Stage::listPlaying(Clip& c) {
  if (c.listed || !c.playing || c.frames() <= 1) return;
  c.listed = true;
  pending_.push_back(c.id);
}

void Stage::dropStopped(std::vector<ClipId>& list) {
  std::erase_if(list, [this](ClipId id) {
    Clip* c = get(id);
    if (c && c->playing) return false;
    if (c) c->listed = false;
    return true;
  });
}

// Brings the clips played since the last merge into the sorted list and drops the clips that
// went or stopped.
void Stage::mergePlaying() {
  dropStopped(order_);
  dropStopped(pending_);
  auto before = [this](ClipId a, ClipId b) { return get(a)->order < get(b)->order; };
  if (orderDirty_) std::sort(order_.begin(), order_.end(), before);
  orderDirty_ = false;
  if (pending_.empty()) return;
  std::sort(pending_.begin(), pending_.end(), before);
  scratch_.clear();
  std::merge(order_.begin(), order_.end(), pending_.begin(), pending_.end(),
             std::back_inserter(scratch_), before);
  order_.swap(scratch_);
  pending_.clear();
}

void Stage::advanceAll() {
  if (!pending_.empty() || orderDirty_) mergePlaying();
  std::size_t i = 0;
  while (i < order_.size() && fault_.empty()) {
    Clip* c = get(order_[i++]);
    if (!c || !c->playing || c->createdThisTick || c->landedThisTick || c->advancedOn == ticks_)
      continue;
    c->advancedOn = ticks_;
    advancing_ = c->order;
    int frames = c->frames();
    enterFrame(*c, c->frame >= frames ? 1 : c->frame + 1, true);
    if (pending_.empty() && !orderDirty_) continue;
    // A clip that this frame played advances in this pass too when it comes later in the tree.
    mergePlaying();
    i = std::size_t(std::upper_bound(order_.begin(), order_.end(), advancing_,
                                     [this](std::uint64_t at, ClipId id) {
                                       return at < get(id)->order;
                                     }) -
                    order_.begin());
  }
  advancing_ = 0;
  dropStopped(order_);
}

}  // namespace hideaway
