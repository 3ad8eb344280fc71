#include "app/drawer.h"

#include <algorithm>
#include <cmath>

namespace hideaway {

namespace {
Uint8 byteOf(double v) { return Uint8(std::clamp(std::lround(v * 255), 0L, 255L)); }

// One clip to a rectangle of whole pixels that holds it.
SDL_Rect pixelRect(const Rect& r) {
  int l = int(std::floor(r.x)), t = int(std::floor(r.y));
  int rr = int(std::ceil(r.x + r.width)), b = int(std::ceil(r.y + r.height));
  return {l, t, rr - l, b - t};
}
}  // namespace

Drawer::Drawer(SDL_Renderer* renderer)
    : renderer_(renderer), pictures_(renderer), bitmaps_(renderer), texts_(renderer) {}

Drawer::~Drawer() {
  for (Layer& l : layers_) {
    for (SDL_Texture* t : {l.content, l.mask, l.composite})
      if (t) SDL_DestroyTexture(t);
  }
}

void Drawer::draw(const Stage& stage, const View& view) {
  stage_ = &stage;
  view_ = view;
  base_ = view.matrix();
  target_ = {0, 0, double(view.width), double(view.height)};
  depth_ = 0;
  quads_ = 0;
  smoothing_ = stage.quality == RenderQuality::High ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // The root is not const-reachable through ClipRef; its node is read, never changed.
  Stage& s = const_cast<Stage&>(stage);
  if (const Clip* root = s.root().get()) node(*root, base_, 1.0, false);
  bitmaps_.collect();
}

void Drawer::node(const Clip& c, const Affine& parentWorld, double alpha, bool asMask) {
  // A mask clip is drawn only as a mask, and then whatever its visibility.
  if (!asMask && (!c.visible || c.isMask)) return;
  Affine world = parentWorld * c.matrix();
  alpha *= asMask ? 1.0 : c.transform.alpha;
  if (alpha <= 0) return;
  if (c.kind != NodeKind::Clip) return leaf(c, world, alpha);
  if (!asMask && c.mask && stage_->get(c.mask)) return masked(c, world, alpha);
  for (ClipId id : c.children) {
    if (const Clip* k = stage_->get(id)) node(*k, world, alpha, false);
  }
}

void Drawer::leaf(const Clip& c, const Affine& world, double alpha) {
  switch (c.kind) {
    case NodeKind::Picture: {
      const Picture* p = c.placement ? c.placement->picture : nullptr;
      if (!p || !visibleOnTarget(p->size, world)) return;
      Sprite s = pictures_.get(*p, view_.scale);
      return quad(s.texture, s.size, world, alpha);
    }
    case NodeKind::Bitmap: {
      if (!c.bitmap) return;
      Size size{double(c.bitmap->width), double(c.bitmap->height)};
      if (!visibleOnTarget(size, world)) return;
      return quad(bitmaps_.get(c.bitmap), size, world, alpha);
    }
    case NodeKind::Text: {
      const TextStyle& t = c.placement->text;
      Sprite s = texts_.get(t, view_.scale);
      Affine at = world * Affine{1, 0, 0, 1, s.at.x, s.at.y};
      if (!visibleOnTarget(s.size, at)) return;
      return quad(s.texture, s.size, at, alpha);
    }
    case NodeKind::Box:
      if (!visibleOnTarget(c.placement->box, world)) return;
      return fill(c.placement->box, c.placement->colour, world, alpha);
    case NodeKind::Clip:
      return;
  }
}

bool Drawer::visibleOnTarget(Size size, const Affine& world) const {
  Rect r = world.applyBounds({0, 0, size.width, size.height});
  return r.x < target_.x + target_.width && r.y < target_.y + target_.height &&
         r.x + r.width > target_.x && r.y + r.height > target_.y;
}

// Axis-aligned quads, nearly all of them, are cut to the texels that land on the target first:
// the software renderer otherwise scales a whole texture that hangs far over the window's edge.
void Drawer::quad(SDL_Texture* texture, Size size, const Affine& world, double alpha) {
  if (!texture) return;
  SDL_SetTextureScaleMode(texture, smoothing_);
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  double u0 = 0, v0 = 0, u1 = tw, v1 = th;  // the texels drawn
  if (world.b == 0 && world.c == 0 && world.a > 0 && world.d > 0 && tw > 0 && th > 0) {
    double kx = world.a * size.width / tw, ky = world.d * size.height / th;  // pixels per texel
    u0 = std::max(0.0, std::floor((target_.x - world.tx) / kx));
    v0 = std::max(0.0, std::floor((target_.y - world.ty) / ky));
    u1 = std::min(double(tw), std::ceil((target_.x + target_.width - world.tx) / kx));
    v1 = std::min(double(th), std::ceil((target_.y + target_.height - world.ty) / ky));
    if (u1 <= u0 || v1 <= v0) return;
  }
  SDL_Color col{255, 255, 255, byteOf(alpha)};
  double us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  SDL_Vertex vx[4];
  for (int i = 0; i < 4; ++i) {
    Point p = world.apply({us[i] / tw * size.width, vs[i] / th * size.height});
    vx[i] = {{float(p.x), float(p.y)}, col, {float(us[i] / tw), float(vs[i] / th)}};
  }
  static constexpr int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vx, 4, idx, 6);
  ++quads_;
}

void Drawer::fill(Size size, unsigned rgba, const Affine& world, double alpha) {
  SDL_Color col{Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8),
                byteOf((rgba & 255) / 255.0 * alpha)};
  if (col.a == 0) return;
  Point p[4] = {world.apply({0, 0}), world.apply({size.width, 0}),
                world.apply({size.width, size.height}), world.apply({0, size.height})};
  if (world.b == 0 && world.c == 0) {
    // A rectangle: cut to the target, as textures are.
    double l = std::max(std::min(p[0].x, p[1].x), target_.x);
    double r = std::min(std::max(p[0].x, p[1].x), target_.x + target_.width);
    double t = std::max(std::min(p[0].y, p[2].y), target_.y);
    double b = std::min(std::max(p[0].y, p[2].y), target_.y + target_.height);
    if (r <= l || b <= t) return;
    p[0] = {l, t}, p[1] = {r, t}, p[2] = {r, b}, p[3] = {l, b};
  }
  SDL_Vertex vx[4];
  for (int i = 0; i < 4; ++i) vx[i] = {{float(p[i].x), float(p[i].y)}, col, {0, 0}};
  static constexpr int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, vx, 4, idx, 6);
  ++quads_;
}

Drawer::Layer* Drawer::layer(int depth, int w, int h) {
  if (int(layers_.size()) <= depth) layers_.resize(depth + 1);
  Layer& l = layers_[depth];
  if (l.width < w || l.height < h) {
    for (SDL_Texture* t : {l.content, l.mask, l.composite})
      if (t) SDL_DestroyTexture(t);
    l.width = std::max(l.width, w);
    l.height = std::max(l.height, h);
    auto make = [&](int access) {
      return SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, l.width, l.height);
    };
    l.content = make(SDL_TEXTUREACCESS_TARGET);
    l.mask = make(SDL_TEXTUREACCESS_TARGET);
    l.composite = make(SDL_TEXTUREACCESS_STREAMING);
    if (!l.content || !l.mask || !l.composite) return nullptr;
    for (SDL_Texture* t : {l.content, l.mask}) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(l.composite, SDL_BLENDMODE_BLEND);
  }
  std::size_t n = std::size_t(w) * h;
  if (l.pixels.size() < n) l.pixels.resize(n), l.maskPixels.resize(n);
  return &l;
}

void Drawer::masked(const Clip& c, const Affine& world, double alpha) {
  Stage& s = const_cast<Stage&>(*stage_);
  const Clip* mask = s.get(c.mask);
  Affine maskWorld = base_ * s.worldMatrix(*mask);
  // Only where both the content and its mask lie, on the current target, can pixels show.
  Rect content = world.applyBounds(s.bounds(c));
  Rect shape = maskWorld.applyBounds(s.bounds(*mask));
  double l = std::max({content.x, shape.x, target_.x});
  double t = std::max({content.y, shape.y, target_.y});
  double r = std::min({content.x + content.width, shape.x + shape.width,
                       target_.x + target_.width});
  double b = std::min({content.y + content.height, shape.y + shape.height,
                       target_.y + target_.height});
  if (r <= l || b <= t) return;
  SDL_Rect area = pixelRect({l, t, r - l, b - t});
  Layer* layer = this->layer(depth_, area.w, area.h);
  if (!layer) return;

  SDL_Texture* outer = SDL_GetRenderTarget(renderer_);
  Affine savedBase = base_;
  Rect savedTarget = target_;
  Affine shift{1, 0, 0, 1, -double(area.x), -double(area.y)};
  SDL_Rect local{0, 0, area.w, area.h};
  target_ = {0, 0, double(area.w), double(area.h)};
  ++depth_;

  auto paint = [&](SDL_Texture* into, const auto& draw, std::uint32_t* pixels) {
    SDL_SetRenderTarget(renderer_, into);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    draw();
    SDL_RenderReadPixels(renderer_, &local, SDL_PIXELFORMAT_ARGB8888, pixels, area.w * 4);
  };
  paint(layer->content, [&] {
    base_ = shift * savedBase;
    for (ClipId id : c.children)
      if (const Clip* k = s.get(id)) node(*k, shift * world, alpha, false);
  }, layer->pixels.data());
  paint(layer->mask, [&] {
    base_ = shift * savedBase;
    const Clip* holder = s.get(mask->parent);
    node(*mask, shift * savedBase * (holder ? s.worldMatrix(*holder) : Affine{}), 1.0, true);
  }, layer->maskPixels.data());

  --depth_;
  base_ = savedBase;
  target_ = savedTarget;
  SDL_SetRenderTarget(renderer_, outer);

  // Drawn over a clear target the content is premultiplied; the composite is straight alpha,
  // the content's alpha times the mask's.
  std::size_t n = std::size_t(area.w) * area.h;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t p = layer->pixels[i];
    std::uint32_t a = p >> 24;
    std::uint32_t m = layer->maskPixels[i] >> 24;
    std::uint32_t out = (a * m + 127) / 255;
    if (out == 0) {
      layer->pixels[i] = 0;
      continue;
    }
    auto un = [a](std::uint32_t ch) { return std::min<std::uint32_t>(255, (ch * 255 + a / 2) / a); };
    layer->pixels[i] = (out << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) |
                       un(p & 255);
  }
  SDL_UpdateTexture(layer->composite, &local, layer->pixels.data(), area.w * 4);
  SDL_SetTextureScaleMode(layer->composite, SDL_ScaleModeNearest);
  SDL_RenderCopy(renderer_, layer->composite, &local, &area);
  ++quads_;
}

}  // namespace hideaway
