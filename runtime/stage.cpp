// The stage's slots, the tree, the tick and handler registration.
#include "runtime/stage.h"

#include <algorithm>

namespace hideaway {

Stage::Stage(const Book& book, BehaviourFactory factory, DeviceInfo device)
    : book_(book), factory_(std::move(factory)), device_(std::move(device)) {
  slots_.emplace_back();  // index 0 is the null handle
  order_.reserve(1024);
  pending_.reserve(256);
  scratch_.reserve(1024);
  marked_.reserve(256);
  for (const auto& [name, s] : book.symbols) bookYields_ = bookYields_ || s->yields;
}

Stage::~Stage() {
  // Behaviours go before the clips they might look at.
  for (Slot& s : slots_)
    if (s.clip) s.clip->behaviour.reset();
  graveyard_.clear();
}

Stage::Entry::~Entry() {
  // Entries nest when a handler calls back into the stage, and only the one that brings the depth
  // to 0 sweeps: freeing sooner could destroy a clip whose script is still on the stack. An empty
  // graveyard means no clip has gone since the last sweep.
  if (--s.depth_ != 0 || s.graveyard_.empty()) return;
  // Nothing runs now: drop what ended with removed clips.
  std::erase_if(s.listeners_,
                [this](const auto& l) { return !s.get(l->owner) || !s.get(l->target); });
  std::erase_if(s.appListeners_, [this](const auto& l) { return !s.get(l->owner); });
  s.graveyard_.clear();
}

// remove() raises the slot's generation, so an old handle {5, 1} gives null even after slot 5
// holds a new clip with generation 2.
Clip* Stage::get(ClipId id) {
  if (id.index == 0 || id.index >= slots_.size()) return nullptr;
  Slot& s = slots_[id.index];
  return s.generation == id.generation ? s.clip.get() : nullptr;
}

const Clip* Stage::get(ClipId id) const { return const_cast<Stage*>(this)->get(id); }

// Takes the slot freed last before it grows the vector. Growth moves the slots but not the clips
// behind their pointers, so a Clip& outlives an allocation and a Slot& may not.
ClipId Stage::allocate(std::unique_ptr<Clip> clip) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  clip->id = {index, s.generation};
  s.clip = std::move(clip);
  return s.clip->id;
}

void Stage::remove(ClipId id) {
  Clip* c = get(id);
  if (!c) return;
  // First to last, as they stand; each child takes itself off the list (a dead one is taken
  // off here), so the list needs no copy.
  while (!c->children.empty()) {
    const ClipId child = c->children.front();
    remove(child);
    if (!c->children.empty() && c->children.front() == child) c->children.erase(c->children.begin());
  }
  silence(*c);
  for (TouchPoint& t : touches_) {
    if (t.dragging == id) t.dragging = {};
    if (t.over == id) t.over = {};
  }
  if (Clip* mask = get(c->mask)) mask->isMask = false;
  // The slot is emptied only while it still names this clip. updateTimeline takes an empty slot
  // inside the span as the sign to create the child afresh.
  if (Clip* p = get(c->parent)) {
    std::erase(p->children, id);
    if (c->placementIndex >= 0 && c->placementIndex < int(p->slots.size()) &&
        p->slots[c->placementIndex] == id)
      p->slots[c->placementIndex] = {};
  }
  // The handle goes dead now; the memory lives until the outermost call returns, so that a
  // script removing its own clip finishes safely.
  Slot& s = slots_[id.index];
  ++s.generation;
  graveyard_.push_back(std::move(s.clip));
  free_.push_back(id.index);
}

void Stage::mark(Clip& c, bool created) {
  // Tested before the mark is set, so a clip both created and landed on in one tick is listed
  // once.
  if (!c.createdThisTick && !c.landedThisTick) marked_.push_back(c.id);
  (created ? c.createdThisTick : c.landedThisTick) = true;
}

// Climbs to the root by recursion and adds names on the way back. An unnamed clip shows its class
// in brackets, as in "root.(Door).knob", and a dead handle at any level reads "(removed)".
std::string Stage::pathOf(ClipId id) const {
  const Clip* c = get(id);
  if (!c) return "(removed)";
  if (c->id == root_) return "root";
  std::string name = c->name.empty() ? "(" + std::string(c->symbol ? c->symbol->className
                                                                      : "node") + ")"
                                     : std::string(c->name);
  return pathOf(c->parent) + "." + name;
}

void Stage::forEach(const std::function<void(Clip&)>& fn) {
  for (Slot& s : slots_)
    if (s.clip) fn(*s.clip);
}

Affine Stage::worldMatrix(const Clip& c) const {
  Affine m = c.matrix();
  for (const Clip* p = get(c.parent); p; p = get(p->parent)) m = p->matrix() * m;
  return m;
}

Rect Stage::bounds(const Clip& c) const {
  switch (c.kind) {
    case NodeKind::Picture:
      return {0, 0, c.placement->picture->size.width, c.placement->picture->size.height};
    case NodeKind::Box:
      return {0, 0, c.placement->box.width, c.placement->box.height};
    case NodeKind::Text: {
      const TextStyle& t = c.placement->text;
      // With height 0 a text of size 28 counts as one line, 36.4 high, however many lines it wraps
      // to.
      double h = t.height > 0 ? t.height : t.size * 1.3;
      return {0, 0, t.width, h};
    }
    case NodeKind::Bitmap:
      if (!c.bitmap) return {};
      return {0, 0, double(c.bitmap->width), double(c.bitmap->height)};
    case NodeKind::Clip:
      break;
  }
  // A hit area, where there is one, stands for the whole clip; only without it are the visible
  // children united, each through its own matrix.
  if (std::optional<Rect> area = hitArea(c)) return *area;
  Rect r;
  for (ClipId id : c.children) {
    const Clip* k = get(id);
    if (!k || !k->visible || k->isMask) continue;
    r = r.united(k->matrix().applyBounds(bounds(*k)));
  }
  return r;
}

Point Stage::pressPoint(ClipRef clip) const {
  const Clip* c = clip.get();
  return c ? worldMatrix(*c).apply(bounds(*c).centre()) : Point{};
}

void Stage::start() {
  Entry e(*this);
  // createRoot builds all of frame 1 before a frame script runs. If the book lacks its root class,
  // root_ stays null and tick() returns at once.
  root_ = createRoot();
  if (Clip* r = get(root_)) runFirstScripts(*r);
}

void Stage::tick() {
  if (!fault_.empty() || !root_) return;
  Entry e(*this);
  ++ticks_;
  inTick_ = true;
  // (a) marks of the last tick, and handlers whose clips have gone
  for (ClipId id : marked_) {
    if (Clip* c = get(id)) c->createdThisTick = c->landedThisTick = false;
  }
  marked_.clear();
  std::erase_if(tickHandlers_, [this](const auto& h) { return !get(h->owner); });
  // (b) tick handlers; one registered now first runs on the next tick
  std::size_t n = tickHandlers_.size();
  // A handler may register another and grow the vector, so the loop goes by index up to the old
  // count; the TickHandler itself stays where it is behind its pointer.
  for (std::size_t i = 0; i < n && fault_.empty(); ++i) {
    TickHandler* h = tickHandlers_[i].get();
    // An earlier handler of this tick may have removed the owner; the entry is passed over here
    // and erased at the next tick.
    if (get(h->owner)) h->fn();
  }
  // (c) the advance pass, (d) the sound
  if (fault_.empty()) advanceAll();
  updateSounds();
  inTick_ = false;
}

bool Stage::hasTickHandler(ClipId owner, HandlerKey key) const {
  for (const auto& h : tickHandlers_)
    if (h->owner == owner && h->key == key && get(owner)) return true;
  return false;
}

bool Stage::hasListener(ClipId target, InputKind kind, HandlerKey key) const {
  for (const auto& l : listeners_)
    if (l->target == target && l->kind == kind && l->key == key) return true;
  return false;
}

bool Stage::hasAppListener(AppEvent kind, HandlerKey key) const {
  for (const auto& l : appListeners_)
    if (l->kind == kind && l->key == key && get(l->owner)) return true;
  return false;
}

void Stage::addTickHandler(ClipId owner, HandlerKey key, std::function<void()> fn) {
  if (hasTickHandler(owner, key)) return;
  tickHandlers_.push_back(std::make_unique<TickHandler>(TickHandler{owner, key, std::move(fn)}));
}

void Stage::addListener(ClipId owner, ClipId target, InputKind kind, HandlerKey key,
                        std::function<void(const InputEvent&)> fn) {
  // The owner is not compared, so a second clip that brings the same key for the same target and
  // kind adds nothing.
  if (hasListener(target, kind, key)) return;
  listeners_.push_back(
      std::make_unique<Listener>(Listener{owner, target, kind, key, std::move(fn)}));
}

void Stage::addAppListener(ClipId owner, AppEvent kind, HandlerKey key,
                           std::function<void(const KeyEvent&)> fn) {
  if (hasAppListener(kind, key)) return;
  appListeners_.push_back(
      std::make_unique<AppListener>(AppListener{owner, kind, key, std::move(fn)}));
}

}  // namespace hideaway
