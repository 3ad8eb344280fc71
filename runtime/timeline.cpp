// The timeline rules: creation and removal by span, frame entry and go-tos.
#include "runtime/stage.h"

namespace hideaway {

namespace {
// Where a new timeline child goes among its parent's display children: below the first
// child that comes later on the timeline.
std::size_t insertionPoint(const Stage& s, const Clip& parent, int placementIndex) {
  for (std::size_t i = 0; i < parent.children.size(); ++i) {
    const Clip* k = s.get(parent.children[i]);
    // With children of placements 0, 2 and 5, a new one of placement 3 gets index 2. Bitmaps that
    // scripts added have no placement and are passed over.
    if (k && k->placement && k->placementIndex > placementIndex) return i;
  }
  return parent.children.size();
}
}  // namespace

ClipId Stage::createRoot() {
  const Symbol* symbol = book_.symbol(book_.rootClass);
  if (!symbol) return {};
  auto clip = std::make_unique<Clip>();
  clip->symbol = symbol;
  clip->needsFirstScript = true;
  ClipId id = allocate(std::move(clip));
  Clip& c = *get(id);
  mark(c, true);
  listPlaying(c);
  // Holds back the nested createNode calls from placeBuilt, so that the whole tree is placed once,
  // when it stands.
  ++building_;
  buildChildren(c);
  c.behaviour = factory_(*symbol, ref(id));
  syncSounds(c, false);
  --building_;
  placeBuilt(id);
  return id;
}

ClipId Stage::createNode(Clip& parent, int placementIndex) {
  const Placement& p = parent.symbol->placements[placementIndex];
  auto clip = std::make_unique<Clip>();
  clip->parent = parent.id;
  clip->kind = p.kind;
  clip->symbol = p.symbol;
  clip->placement = &p;
  clip->placementIndex = placementIndex;
  clip->name = p.name;
  clip->transform = p.transformAt(parent.frame);
  clip->needsFirstScript = p.kind == NodeKind::Clip;
  ClipId id = allocate(std::move(clip));
  Clip& c = *get(id);
  mark(c, true);
  Clip& par = *get(parent.id);
  par.children.insert(par.children.begin() + insertionPoint(*this, par, placementIndex), id);
  // updateTimeline creates a child for an empty slot in its span, so without this the next frame
  // would make a second one.
  par.slots[placementIndex] = id;
  if (c.kind == NodeKind::Clip) {
    listPlaying(c);
    // The whole subtree of frame 1 exists before any of its scripts runs, so that a parent's
    // frame 1 can reach its grandchildren.
    ++building_;
    buildChildren(c);
    c.behaviour = factory_(*c.symbol, ref(id));
    syncSounds(c, false);
    if (--building_ == 0) placeBuilt(id);
  }
  return id;
}

void Stage::buildChildren(Clip& c) {
  c.slots.assign(c.symbol->placements.size(), ClipId{});
  c.voices.assign(c.symbol->sounds.size(), VoiceId{});
  updateTimeline(c, nullptr);
}

void Stage::applyTimelineTransform(Clip& c) {
  const Clip* parent = get(c.parent);
  if (!parent || !c.placement) return;
  // A property that a script has taken keeps the script's value; the rest follow the parent's
  // timeline at its current frame.
  Transform t = c.placement->transformAt(parent->frame);
  if (!(c.taken & kTakenX)) c.transform.x = t.x;
  if (!(c.taken & kTakenY)) c.transform.y = t.y;
  if (!(c.taken & kTakenScale)) c.transform.scaleX = t.scaleX, c.transform.scaleY = t.scaleY;
  if (!(c.taken & kTakenRotation)) c.transform.rotation = t.rotation;
  c.transform.skewX = t.skewX;  // no script sets it
  if (!(c.taken & kTakenAlpha)) c.transform.alpha = t.alpha;
}

void Stage::updateTimeline(Clip& c, std::vector<ClipId>* created) {
  const ClipId self = c.id;
  for (std::size_t i = 0; i < c.symbol->placements.size(); ++i) {
    // Looked up afresh each round, since creating or removing a child calls out to other code;
    // once this clip has gone, its remaining placements are left alone.
    Clip* me = get(self);
    if (!me) return;
    const Placement& p = me->symbol->placements[i];
    Clip* child = get(me->slots[i]);
    bool inSpan = p.spans(me->frame);
    if (child && !inSpan) {
      remove(child->id);
    } else if (!child && inSpan) {
      ClipId id = createNode(*me, static_cast<int>(i));
      if (created) created->push_back(id);
    } else if (child && p.tweened()) {
      // A placement with a single key keeps the transform set at creation, so only tweened ones
      // are worked out again.
      applyTimelineTransform(*child);
    }
  }
}

void Stage::enterFrame(Clip& c, int frame, bool advancing) {
  const ClipId id = c.id;
  int old = c.frame;
  c.frame = frame;
  std::vector<ClipId> created;  // stays unallocated unless the frame creates something
  updateTimeline(c, &created);
  if (!get(id)) return;
  // Advancing from frame 4 to 5 can count as continuing; a go-to from 4 to 5 passes `advancing` as
  // false and does not.
  syncSounds(c, advancing && frame == old + 1 && !c.soundUnmixed);
  if (c.behaviour) c.behaviour->runFrame(frame);
  // The clip's own script has run before those of its new children and may have removed some of
  // them, hence the lookup.
  for (ClipId k : created)
    if (Clip* child = get(k)) runFirstScripts(*child);
}

void Stage::runFirstScripts(Clip& c) {
  if (!c.needsFirstScript) return;
  // Cleared before the script runs: a go-to in it comes back through gotoFrame, which would
  // otherwise start the first scripts again without end.
  c.needsFirstScript = false;
  const ClipId id = c.id;
  if (c.behaviour && c.frame == 1) c.behaviour->runFrame(1);
  Clip* me = get(id);
  if (!me || me->children.empty()) return;
  // A copy, since the scripts may add, remove or reorder children during the walk.
  std::vector<ClipId> kids(me->children);
  for (ClipId k : kids)
    if (Clip* child = get(k)) runFirstScripts(*child);
}

void Stage::gotoFrame(Clip& c, int frame, bool play) {
  if (c.kind != NodeKind::Clip || !fault_.empty()) return;
  // A clip that its parent's script sends on before its own set-up ran still sets up first.
  if (c.needsFirstScript) {
    const ClipId id = c.id;
    runFirstScripts(c);
    if (!get(id)) return;
  }
  frame = std::clamp(frame, 1, c.frames());
  bool was = c.playing;
  c.playing = play;
  listPlaying(c);
  // A go-to to the current frame does not enter it again and sets no mark; only a change between
  // playing and stopped reaches the sounds.
  if (frame == c.frame) {
    if (was != play) syncSounds(c, false);
    return;
  }
  // Each go-to made from a frame script nests inside the last; at depth 40 the fault is set, which
  // ends the chain and stops later ticks.
  if (gotoDepth_ >= kMaxGotoDepth) {
    fault_ = "clip " + pathOf(c.id) + " (class " + c.symbol->className + ") frame " +
             std::to_string(frame) + ": frame scripts go to other frames more than " +
             std::to_string(kMaxGotoDepth) + " deep, without end";
    return;
  }
  mark(c, false);
  ++gotoDepth_;
  enterFrame(c, frame, false);
  --gotoDepth_;
}

void Stage::setPlaying(Clip& c, bool play) {
  if (c.kind != NodeKind::Clip || c.playing == play) return;
  c.playing = play;
  listPlaying(c);
  syncSounds(c, false);
}

void Stage::bringToTop(Clip& c) {
  Clip* p = get(c.parent);
  if (!p) return;
  // Only the display order changes; the parent's slot still holds the clip, so its timeline span
  // goes on governing it.
  std::erase(p->children, c.id);
  p->children.push_back(c.id);
  if (c.kind != NodeKind::Clip) return;
  orderDirty_ = true;
  if (building_) orderStale_ = true;  // numbered again once the subtree being built stands
  else placeOrder(c);
}

// The bitmap goes on top with no placement or slot, so the timeline's spans do not touch it; it
// goes when its parent is removed.
ClipId Stage::addBitmap(Clip& parent, BitmapPtr bitmap, double x, double y, double scale) {
  auto clip = std::make_unique<Clip>();
  clip->parent = parent.id;
  clip->kind = NodeKind::Bitmap;
  clip->bitmap = std::move(bitmap);
  clip->transform.scaleX = clip->transform.scaleY = scale;
  clip->transform.x = x;
  clip->transform.y = y;
  ClipId id = allocate(std::move(clip));
  get(parent.id)->children.push_back(id);
  return id;
}

}  // namespace hideaway
