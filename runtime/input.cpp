// Touch points, hit testing, presses and taps, touch-point drags, event bubbling, keys and
// lifecycle events.
#include "runtime/stage.h"

namespace hideaway {

// Here world already includes c's own matrix, while findIn takes the parent's. Input flags are not
// looked at, only visibility and masks, so the caller decides whether c may take the hit.
bool Stage::geometryHit(const Clip& c, const Affine& world, Point p) const {
  if (c.kind != NodeKind::Clip) return bounds(c).contains(world.inverse().apply(p));
  // A hit area replaces the shape of the children: a point on a child but outside the area misses.
  if (c.symbol->hitArea) return c.symbol->hitArea->contains(world.inverse().apply(p));
  for (ClipId id : c.children) {
    const Clip* k = get(id);
    if (k && k->visible && !k->isMask && geometryHit(*k, world * k->matrix(), p)) return true;
  }
  return false;
}

// Topmost first. A clip whose input is off takes nothing and lets touches through to what
// lies below; a button, or a clip whose children's input is off, takes the hits of its whole
// subtree. Pictures, text and bitmaps are the shape of the clip that holds them.
ClipId Stage::findIn(const Clip& c, const Affine& parentWorld, Point p) const {
  if (!c.visible || c.isMask || c.kind != NodeKind::Clip) return {};
  if (c.children.empty() && !c.symbol->hitArea) return {};  // nothing there to hit
  Affine world = parentWorld * c.matrix();
  // The search ends here, hit or miss: no descendant is returned, whatever its own input flags
  // say.
  if (c.symbol->button || !c.inputChildren)
    return c.inputSelf && geometryHit(c, world, p) ? c.id : ClipId{};
  for (auto it = c.children.rbegin(); it != c.children.rend(); ++it) {
    const Clip* k = get(*it);
    if (!k || !k->visible || k->isMask) continue;
    if (k->kind == NodeKind::Clip) {
      // A child clip that takes nothing leaves the point to the siblings below it.
      if (ClipId t = findIn(*k, world, p)) return t;
    } else if (c.inputSelf && geometryHit(*k, world * k->matrix(), p)) {
      return c.id;
    }
  }
  // The clip's own hit area comes after its children, so it only catches what none of them took.
  if (c.inputSelf && c.symbol->hitArea &&
      c.symbol->hitArea->contains(world.inverse().apply(p)))
    return c.id;
  return {};
}

ClipRef Stage::hitTest(Point p) {
  const Clip* r = get(root_);
  return r ? ref(findIn(*r, Affine{}, p)) : ClipRef{};
}

Stage::TouchPoint* Stage::touch(int id) {
  for (TouchPoint& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

bool Stage::touchDown(int id) const {
  for (const TouchPoint& t : touches_)
    if (t.id == id) return true;
  return false;
}

// While a touch point drags something, that is what lies under it.
ClipId Stage::under(const TouchPoint& t) {
  // If the dragged clip no longer exists, the lookup fails and the ordinary hit test decides.
  if (get(t.dragging)) return t.dragging;
  return hitTest(t.at).id();
}

void Stage::dispatch(InputKind kind, ClipId target, const TouchPoint& t) {
  if (!get(target)) return;
  InputEvent event{kind, t.id, ref(target), {}, t.at};
  for (ClipId c = target; get(c); c = get(c)->parent) {
    event.current = ref(c);
    // A listener may add listeners. The count is fixed first, so one added now does not run for
    // this clip, though it can for an ancestor, where the count is taken afresh. Indexing survives
    // a reallocation of the vector, which iterators would not.
    std::size_t n = listeners_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Listener* l = listeners_[i].get();
      if (l->target == c && l->kind == kind && get(l->owner)) l->fn(event);
    }
  }
}

void Stage::touchBegin(int id, Point p) {
  told({InputCall::Kind::TouchBegin, id, p});
  Entry e(*this);
  // An id that is already down is handled as a move, so it gets no second record in touches_.
  if (touch(id)) return touchMove(id, p);
  TouchPoint t;
  t.id = id;
  t.at = p;
  // Decided once, at the start of the touch. If finger 1 lifts while finger 2 stays down, finger 2
  // does not become primary, and neither does a finger 3 that lands then.
  t.primary = touches_.empty();
  t.over = hitTest(p).id();
  if (t.primary) t.pressed = t.over;
  touches_.push_back(t);
  // The events carry the local t, not the stored record, because a listener may change touches_ or
  // start a drag.
  dispatch(InputKind::TouchBegin, t.over, t);
  if (t.primary) dispatch(InputKind::Press, t.over, t);
}

void Stage::touchMove(int id, Point p) {
  told({InputCall::Kind::TouchMove, id, p});
  Entry e(*this);
  TouchPoint* t = touch(id);
  if (!t) return;
  t->at = p;
  if (Clip* d = get(t->dragging)) {
    Point local = p;
    // A clip's x and y are in its parent's space, so the stage point is converted before the
    // offset is added.
    if (const Clip* parent = get(d->parent)) local = worldMatrix(*parent).inverse().apply(p);
    d->transform.x = local.x + t->dragOffset.x;
    d->transform.y = local.y + t->dragOffset.y;
    d->taken |= kTakenX | kTakenY;
  }
  ClipId now = under(*t);
  if (now == t->over) return;
  // The copy still names the old target for TouchOut. The record is updated before the dispatch,
  // since t may no longer be valid once listeners have run.
  TouchPoint copy = *t;
  t->over = now;
  dispatch(InputKind::TouchOut, copy.over, copy);
}

void Stage::touchEnd(int id) {
  told({InputCall::Kind::TouchEnd, id});
  Entry e(*this);
  TouchPoint* t = touch(id);
  if (!t) return;
  // Settled before any listener runs, so a listener that moves clips cannot change which one gets
  // the events below.
  ClipId now = under(*t);
  TouchPoint copy = *t;
  // The point may have been over something else that moved away under a still finger.
  if (copy.over != now) dispatch(InputKind::TouchOut, copy.over, copy);
  dispatch(InputKind::TouchEnd, now, copy);
  dispatch(InputKind::TouchOut, now, copy);
  // Only the clips at press and release are compared, so a finger that slid off and came back
  // still taps.
  if (copy.primary && now && copy.pressed == now) dispatch(InputKind::Tap, now, copy);
  // Erased by id, not through t, and only after the dispatches, so listeners can still stop this
  // touch's drag.
  std::erase_if(touches_, [id](const TouchPoint& tp) { return tp.id == id; });
}

void Stage::startTouchDrag(int id, ClipRef clip) {
  TouchPoint* t = touch(id);
  Clip* c = clip.get();
  if (!t || !c) return;
  Point finger = t->at;
  if (const Clip* parent = get(c->parent)) finger = worldMatrix(*parent).inverse().apply(t->at);
  t->dragging = c->id;
  // Keeps the grabbed spot under the finger. With the clip at x 100 and the finger at 130 the
  // offset is -30, so a move to 150 puts the clip at 120.
  t->dragOffset = {c->transform.x - finger.x, c->transform.y - finger.y};
  // The drag now counts as what the touch is over, so the next move sends no TouchOut to the clip
  // that was there before.
  t->over = c->id;
}

void Stage::stopTouchDrag(int id, ClipRef clip) {
  if (TouchPoint* t = touch(id); t && t->dragging == clip.id()) t->dragging = {};
}

void Stage::dispatchApp(AppEvent kind, const KeyEvent& e) {
  Entry entry(*this);
  std::size_t n = appListeners_.size();
  for (std::size_t i = 0; i < n; ++i) {
    AppListener* l = appListeners_[i].get();
    if (l->kind == kind && get(l->owner)) l->fn(e);
  }
}

void Stage::key(Key k) {
  told({InputCall::Kind::Key, 0, {}, k});
  dispatchApp(AppEvent::Key, KeyEvent{k});
}
void Stage::activate() {
  told({InputCall::Kind::Activate});
  dispatchApp(AppEvent::Activate, KeyEvent{});
}
void Stage::deactivate() {
  told({InputCall::Kind::Deactivate});
  dispatchApp(AppEvent::Deactivate, KeyEvent{});
}

}  // namespace hideaway
