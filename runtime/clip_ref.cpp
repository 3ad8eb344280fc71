/*
 * Carries out calls on a clip by turning the ref's handle back into the stage's node each time, so
 * no pointer to a node is kept between calls. Timeline moves, world matrices, reordering and new
 * bitmaps are handed to the stage; transform, visibility, input, mask and sound are read or
 * written on the node itself. A handle that no longer resolves ends the call with no effect or
 * with a zero, empty or null result, so calls can be chained without a check at each link.
 */
#include "runtime/clip_ref.h"

#include "runtime/dotted_path.h"
#include "runtime/stage.h"

namespace hideaway {

// A ref made without a stage gives null before its id is looked at, so it acts like one whose clip
// is gone.
Clip* ClipRef::get() const { return stage_ ? stage_->get(id_) : nullptr; }
bool ClipRef::alive() const { return get() != nullptr; }

void ClipRef::gotoAndPlay(int frame) {
  if (Clip* c = get()) stage_->gotoFrame(*c, frame, true);
}
void ClipRef::gotoAndStop(int frame) {
  if (Clip* c = get()) stage_->gotoFrame(*c, frame, false);
}
// A label the class lacks is caught when the book loads; at run time it does nothing.
void ClipRef::gotoAndPlay(std::string_view label) {
  // Frames count from 1, which leaves 0 free to mean "no such label, or no clip"; the go-to is
  // then skipped.
  if (int f = labelFrame(label)) gotoAndPlay(f);
}
void ClipRef::gotoAndStop(std::string_view label) {
  if (int f = labelFrame(label)) gotoAndStop(f);
}
void ClipRef::play() {
  if (Clip* c = get()) stage_->setPlaying(*c, true);
}
void ClipRef::stop() {
  if (Clip* c = get()) stage_->setPlaying(*c, false);
}
void ClipRef::nextFrame() {
  // On frame 10 of 10 the minimum keeps the target at 10, and the `false` still asks for a stop.
  if (Clip* c = get()) stage_->gotoFrame(*c, std::min(c->frame + 1, c->frames()), false);
}
int ClipRef::frame() const {
  Clip* c = get();
  return c ? c->frame : 0;
}
int ClipRef::frames() const {
  Clip* c = get();
  return c ? c->frames() : 0;
}
bool ClipRef::playing() const {
  Clip* c = get();
  // `playing` starts out true in every node, leaves included, so the kind is tested to keep a
  // picture or a text from being reported as playing.
  return c && c->kind == NodeKind::Clip && c->playing;
}
int ClipRef::labelFrame(std::string_view label) const {
  Clip* c = get();
  return c && c->symbol ? c->symbol->labelFrame(label) : 0;
}
std::string_view ClipRef::className() const {
  Clip* c = get();
  return c && c->symbol ? std::string_view(c->symbol->className) : std::string_view();
}
std::string_view ClipRef::name() const {
  Clip* c = get();
  return c ? c->name : std::string_view();
}

double ClipRef::x() const { Clip* c = get(); return c ? c->transform.x : 0; }
double ClipRef::y() const { Clip* c = get(); return c ? c->transform.y : 0; }
double ClipRef::scaleX() const { Clip* c = get(); return c ? c->transform.scaleX : 0; }
double ClipRef::scaleY() const { Clip* c = get(); return c ? c->transform.scaleY : 0; }
double ClipRef::alpha() const { Clip* c = get(); return c ? c->transform.alpha : 0; }
bool ClipRef::visible() const { Clip* c = get(); return c && c->visible; }

void ClipRef::setX(double v) {
  // The comma puts the value and its taken bit under the one `if`, so neither is set without the
  // other. The bits add up: setX and then setAlpha leave 1 | 16 = 17.
  if (Clip* c = get()) c->transform.x = v, c->taken |= kTakenX;
}
void ClipRef::setY(double v) {
  if (Clip* c = get()) c->transform.y = v, c->taken |= kTakenY;
}
void ClipRef::setScale(double sx, double sy) {
  if (Clip* c = get()) c->transform.scaleX = sx, c->transform.scaleY = sy, c->taken |= kTakenScale;
}
void ClipRef::setAlpha(double v) {
  if (Clip* c = get()) c->transform.alpha = v, c->taken |= kTakenAlpha;
}
void ClipRef::setVisible(bool v) {
  // Visibility has no bit in `Taken`, so unlike the setters above this one marks nothing.
  if (Clip* c = get()) c->visible = v;
}

Point ClipRef::toStage(Point local) const {
  Clip* c = get();
  // The zero point given for a removed clip looks like a real origin; a caller that must tell them
  // apart asks alive().
  return c ? stage_->worldMatrix(*c).apply(local) : Point{};
}
Point ClipRef::fromStage(Point p) const {
  Clip* c = get();
  return c ? stage_->worldMatrix(*c).inverse().apply(p) : Point{};
}

void ClipRef::setInput(bool self) {
  if (Clip* c = get()) c->inputSelf = self;
}
void ClipRef::setInputChildren(bool children) {
  if (Clip* c = get()) c->inputChildren = children;
}
bool ClipRef::input() const { Clip* c = get(); return c && c->inputSelf; }
bool ClipRef::inputChildren() const { Clip* c = get(); return c && c->inputChildren; }

ClipRef ClipRef::parent() const {
  Clip* c = get();
  return c ? ClipRef(stage_, c->parent) : ClipRef();
}

ClipRef ClipRef::child(std::string_view name) const {
  Clip* c = get();
  // Nodes without a name hold an empty one, so an empty search would otherwise match the first
  // unnamed child.
  if (!c || name.empty()) return {};
  // Children are stored bottom first, so of two with the same name the lower one is found.
  for (ClipId id : c->children) {
    Clip* k = stage_->get(id);
    if (k && k->name == name) return {stage_, id};
  }
  return {};
}

// A step that fails leaves `at` as a ref that is not alive, and that is what comes back, so a
// broken path needs no separate result. An empty path takes no step and gives this clip; "^.door"
// gives the sibling named door.
ClipRef ClipRef::path(std::string_view dotted) const {
  ClipRef at = *this;
  walkPath(dotted, [&at](std::string_view segment) {
    at = segment == "^" ? at.parent() : at.child(segment);
    return bool(at);
  });
  return at;
}

int ClipRef::childCount() const {
  Clip* c = get();
  return c ? static_cast<int>(c->children.size()) : 0;
}

ClipRef ClipRef::childAt(int index) const {
  Clip* c = get();
  // The sign is tested before the cast below, which would turn -1 into a huge index.
  if (!c || index < 0 || index >= static_cast<int>(c->children.size())) return {};
  return {stage_, c->children[static_cast<std::size_t>(index)]};
}

void ClipRef::bringToTop() {
  if (Clip* c = get()) stage_->bringToTop(*c);
}

void ClipRef::setMask(ClipRef mask) {
  Clip* c = get();
  if (!c) return;
  // The old mask is unmarked before the new one is marked. In the other order, setting the same
  // mask again would end with its flag cleared, and it would be drawn as an ordinary clip.
  if (Clip* old = stage_->get(c->mask)) old->isMask = false;
  c->mask = mask.id();
  if (Clip* m = mask.get()) m->isMask = true;
}

SoundTransform ClipRef::soundTransform() const {
  Clip* c = get();
  return c ? c->sound : SoundTransform{};
}
void ClipRef::setSoundTransform(SoundTransform t) {
  if (Clip* c = get()) c->sound = t;
}

ClipRef ClipRef::addBitmap(BitmapPtr bitmap, double x, double y, double scale) {
  Clip* c = get();
  return c ? ClipRef(stage_, stage_->addBitmap(*c, std::move(bitmap), x, y, scale)) : ClipRef();
}

Behaviour* ClipRef::behaviour() const {
  Clip* c = get();
  return c ? c->behaviour.get() : nullptr;
}

}  // namespace hideaway
