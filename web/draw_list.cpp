#include "web/draw_list.h"

#include <algorithm>
#include <cmath>

#include "app/culling.h"

namespace hideaway {

DrawList::DrawList(const Book& book) {
  for (const auto& [name, picture] : book.pictures) {
    pictureIndex_[picture.get()] = int(pictures_.size());
    pictures_.push_back(picture.get());
  }
}

void DrawList::build(Stage& stage, const View& view, double between) {
  stage_ = &stage;
  view_ = view;
  commands_.clear();
  near_.clear();
  nearSeen_.assign(pictures_.size(), 0);
  depth_ = 0;
  motion_.beginFrame(stage.ticks(), between);
  if (const Clip* root = stage.root().get()) node(*root, view.matrix(), 1.0, false);
}

void DrawList::emit(DrawOp op, const Affine& m, double alpha, double id, double w, double h) {
  commands_.insert(commands_.end(),
                   {double(op), m.a, m.b, m.c, m.d, m.tx, m.ty, alpha, id, w, h});
}

bool DrawList::onCanvas(Size size, const Affine& world) const {
  return onTarget({0, 0, double(view_.width), double(view_.height)}, size, world);
}

int DrawList::textIndex(const TextStyle* t) {
  auto [it, added] = textIndex_.emplace(t, int(texts_.size()));
  if (added) texts_.push_back(t);
  return it->second;
}

// What is not shown now may be soon (a hidden clip, a page away): its pictures near the canvas
// are noted, as the native drawer asks its rasteriser for them.
void DrawList::nearPicture(const Picture& p, Size size, const Affine& world) {
  const int i = pictureIndex_[&p];
  if (!nearSeen_[std::size_t(i)] && nearView(view_, size, world, reach_)) {
    nearSeen_[std::size_t(i)] = 1;
    near_.push_back(i);
  }
}

void DrawList::leaf(const Clip& c, const Affine& world, double alpha) {
  switch (c.kind) {
    case NodeKind::Picture: {
      const Picture* p = c.placement ? c.placement->picture : nullptr;
      if (!p) return;
      if (!onCanvas(p->size, world)) return ahead(c, world);
      return emit(DrawOp::Picture, world, alpha, pictureIndex_[p], p->size.width, p->size.height);
    }
    case NodeKind::Bitmap: {
      // The page draws a cached bitmap from its picture, at the canvas's scale.
      const Picture* p = c.bitmap ? c.bitmap->source : nullptr;
      if (!p) return;
      Size size{double(c.bitmap->width), double(c.bitmap->height)};
      if (!onCanvas(size, world)) return ahead(c, world);
      return emit(DrawOp::Picture, world, alpha, pictureIndex_[p], size.width, size.height);
    }
    case NodeKind::Text: {
      const TextStyle& t = c.placement->text;
      // Texts are culled by their box; a word never reaches far below it.
      double lines = t.height > 0 ? t.height : t.size * 1.3 * 8;
      if (!onCanvas({t.width, lines}, world)) return;
      return emit(DrawOp::Text, world, alpha, textIndex(&t), t.width, t.height);
    }
    case NodeKind::Box:
      if (!onCanvas(c.placement->box, world)) return;
      return emit(DrawOp::Box, world, alpha, double(c.placement->colour), c.placement->box.width,
                  c.placement->box.height);
    case NodeKind::Clip:
      return;
  }
}

// Only where both the content and its mask lie, on the canvas, can pixels show: the layer
// covers that rectangle of whole pixels (MaskBegin's tx ty w h), nothing more.
void DrawList::masked(const Clip& c, const Affine& world, double alpha) {
  const Clip* mask = stage_->get(c.mask);
  Rect content = world.applyBounds(stage_->bounds(c));
  Rect shape = (view_.matrix() * motion_.worldOf(*stage_, *mask)).applyBounds(stage_->bounds(*mask));
  double l = std::max({content.x, shape.x, 0.0});
  double t = std::max({content.y, shape.y, 0.0});
  double r = std::min({content.x + content.width, shape.x + shape.width, double(view_.width)});
  double b = std::min({content.y + content.height, shape.y + shape.height, double(view_.height)});
  if (!(r > l && b > t)) return;
  double x0 = std::floor(l), y0 = std::floor(t);
  emit(DrawOp::MaskBegin, {0, 0, 0, 0, x0, y0}, alpha, 0, std::ceil(r) - x0, std::ceil(b) - y0);
  ++depth_;
  children(c, world, alpha);
  emit(DrawOp::MaskShape, world, 1, 0, 0, 0);
  const Clip* holder = stage_->get(mask->parent);
  node(*mask, view_.matrix() * (holder ? motion_.worldOf(*stage_, *holder) : Affine{}), 1.0, true);
  emit(DrawOp::MaskEnd, world, 1, 0, 0, 0);
  --depth_;
}

}  // namespace hideaway
