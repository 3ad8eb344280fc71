#include "app/drawer.h"

#include <algorithm>
#include <cmath>

#include "app/culling.h"
#include "app/damage.h"

namespace hideaway {

namespace {
// Pictures that were neither shown nor near the window for this many frames lose their texture.
constexpr long kKeepFrames = 180;
// Beyond this many of the window's frames' worth of picture pixels, the pictures neither shown
// nor near the window now are freed at once, so that a reader who turns many pages quickly
// does not hold every page's pictures.
constexpr std::size_t kPictureFrames = 16;
// Pixel bytes uploaded after a frame, at most (one picture always): a 2048x1536 backdrop.
constexpr std::size_t kUploadBytes = std::size_t(14) << 20;

Uint8 byteOf(double v) { return Uint8(std::clamp(std::lround(v * 255), 0L, 255L)); }

// One clip to a rectangle of whole pixels that holds it.
SDL_Rect pixelRect(const Rect& r) {
  int l = int(std::floor(r.x)), t = int(std::floor(r.y));
  int rr = int(std::ceil(r.x + r.width)), b = int(std::ceil(r.y + r.height));
  return {l, t, rr - l, b - t};
}

std::uint64_t keyOf(ClipId id) { return (std::uint64_t(id.index) << 32) | id.generation; }
}  // namespace

Drawer::Drawer(SDL_Renderer* renderer)
    : renderer_(renderer),
      software_(isSoftware(renderer)),
      pictures_(renderer),
      bitmaps_(renderer),
      texts_(renderer) {
  list_.reserve(256);
  last_.reserve(256);
}

Drawer::~Drawer() {
  if (frame_) SDL_DestroyTexture(frame_);
  for (Layer& l : layers_) {
    for (SDL_Texture* t : {l.content, l.mask, l.composite})
      if (t) SDL_DestroyTexture(t);
  }
}

bool Drawer::draw(const Stage& stage, const View& view, double between, bool skipSame) {
  stage_ = &stage;
  view_ = view;
  base_ = view.matrix();
  target_ = {0, 0, double(view.width), double(view.height)};
  depth_ = 0;
  quads_ = 0;
  missing_ = false;
  tick_ = stage.ticks();
  motion_.beginFrame(tick_, between);
  smoothing_ = stage.quality == RenderQuality::High ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  list_.clear();
  // The root is not const-reachable through ClipRef; its node is read, never changed.
  Stage& s = const_cast<Stage&>(stage);
  if (const Clip* root = s.root().get()) node(*root, base_, 1.0, false);
  pictures_.endFrame(kKeepFrames, realTime_ ? kPictureFrames * 4 * std::size_t(view.width) * view.height
                                            : SIZE_MAX);
  texts_.endFrame();
  bitmaps_.collect();
  if (++frames_ % 256 == 0)
    std::erase_if(turns_, [this](const auto& kv) { return kv.second.tick < tick_ - 2; });
  if (skipSame && list_ == last_) return false;
  changed_ = {0, 0, view.width, view.height};
  drewOnSurface_ = false;
  software_ ? replaySoftware() : replay();
  std::swap(list_, last_);
  return true;
}

void Drawer::uploadAhead() { pictures_.upload(kUploadBytes); }

Affine Drawer::matrixOf(const Clip& c) { return motion_.matrixOf(c); }
Affine Drawer::worldOf(const Clip& c) { return motion_.worldOf(*stage_, c); }

// Only for the window: a canvas may outlive its book, and the worker must hold no picture of it
// then.
bool Drawer::walksAhead() const { return realTime_ && depth_ == 0; }

// What is not shown now may be soon (a hidden clip, a page away): its pictures near the window
// are rasterised ahead.
void Drawer::nearPicture(const Picture& p, Size size, const Affine& world) {
  if (nearWindow(size, world)) pictures_.prefetch(p, view_.scale);
}

bool Drawer::sprite(const Picture& p, Sprite& out) {
  out = pictures_.get(p, view_.scale, !realTime_);
  if (out.ready()) return true;
  missing_ = true;
  return false;
}

void Drawer::leaf(const Clip& c, const Affine& world, double alpha) {
  switch (c.kind) {
    case NodeKind::Picture: {
      const Picture* p = c.placement ? c.placement->picture : nullptr;
      if (!p) return;
      if (!visibleOnTarget(p->size, world)) return ahead(c, world);
      return picture(c, *p, 1, world, alpha);
    }
    case NodeKind::Bitmap: {
      if (!c.bitmap) return;
      const Bitmap& b = *c.bitmap;
      Size size{double(b.width), double(b.height)};
      if (!visibleOnTarget(size, world)) return ahead(c, world);
      if (!b.source) return quad(bitmaps_.get(c.bitmap), size, world, alpha);
      // Drawn from its picture at the window's scale: sharp, and one texture per picture. The
      // node's units are the bitmap's pixels.
      return picture(c, *b.source, b.scale, world, alpha);
    }
    case NodeKind::Text: {
      const TextStyle& t = c.placement->text;
      Sprite s = texts_.get(t, view_.scale, !realTime_);
      if (!s.ready() && realTime_) missing_ = true;
      Affine at = world * Affine{1, 0, 0, 1, s.at.x, s.at.y};
      if (!visibleOnTarget(s.size, at)) return;
      return quad(s, s.size, at, alpha);
    }
    case NodeKind::Box:
      if (!visibleOnTarget(c.placement->box, world)) return;
      return fill(c.placement->box, c.placement->colour, world, alpha);
    case NodeKind::Clip:
      return;
  }
}

// A picture whose design units are `units` of the node's. Upright, it shows the picture drawn at
// the window's scale; turned or leaning and standing still, the picture drawn under its matrix,
// copied like an upright one (the software renderer's triangles cost many times a copy).
void Drawer::picture(const Clip& c, const Picture& p, double units, const Affine& world,
                     double alpha) {
  Affine m = world * Affine{units, 0, 0, units, 0, 0};
  if ((m.b != 0 || m.c != 0) && turnedStill(c, m)) {
    Sprite turned = pictures_.get(RasterKey{&p, m.a, m.b, m.c, m.d}, !realTime_);
    if (turned.ready()) {
      Affine at{1, 0, 0, 1, m.tx + turned.at.x, m.ty + turned.at.y};
      return quad(turned, {double(turned.texelsWide), double(turned.texelsHigh)}, at, alpha);
    }
  }
  Sprite s;
  if (sprite(p, s)) quad(s, {s.size.width * units, s.size.height * units}, world, alpha);
}

// In the window, a turned matrix that has stood over two ticks, or six frames drawn, is drawn
// ahead; one that keeps turning (a spin) stays a quad of the upright picture. A complete frame
// (a shot) always shows the picture drawn under its matrix, as the window does once it stands.
bool Drawer::turnedStill(const Clip& c, const Affine& m) {
  if (!realTime_) return true;
  Turn& k = turns_[keyOf(c.id)];
  k.tick = tick_;
  double turn[4] = {m.a, m.b, m.c, m.d};
  if (!std::equal(turn, turn + 4, k.turn)) {
    std::copy(turn, turn + 4, k.turn);
    k.turnTick = tick_, k.turnFrame = frames_;
    return false;
  }
  return tick_ - k.turnTick >= 2 || frames_ - k.turnFrame >= 6;
}

bool Drawer::visibleOnTarget(Size size, const Affine& world) const {
  return onTarget(target_, size, world);
}

bool Drawer::nearWindow(Size size, const Affine& world) const {
  return nearView(view_, size, world);
}

// Axis-aligned quads, nearly all of them, are cut to the texels that land on the target and
// copied to whole pixels: the software renderer otherwise scales a whole texture that hangs far
// over the window's edge, and its copies are far cheaper than its triangles.
void Drawer::quad(const Sprite& s, Size size, const Affine& world, double alpha) {
  if (!s.ready()) return;
  const int tw = s.texelsWide, th = s.texelsHigh;
  if (tw <= 0 || th <= 0) return;
  Command c;
  c.texture = s.texture;
  c.image = s.image.get();
  c.imageId = s.image ? s.image->id : 0;
  c.smoothing = smoothing_;
  c.a = byteOf(alpha);
  c.blend = s.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (world.b == 0 && world.c == 0 && world.a != 0 && world.d != 0) {
    double kx = world.a * size.width / tw, ky = world.d * size.height / th;  // pixels per texel
    double u0 = 0, v0 = 0, u1 = tw, v1 = th;
    if (kx > 0 && ky > 0) {
      u0 = std::max(0.0, std::floor((target_.x - world.tx) / kx));
      v0 = std::max(0.0, std::floor((target_.y - world.ty) / ky));
      u1 = std::min(double(tw), std::ceil((target_.x + target_.width - world.tx) / kx));
      v1 = std::min(double(th), std::ceil((target_.y + target_.height - world.ty) / ky));
      if (u1 <= u0 || v1 <= v0) return;
    }
    c.flip = (kx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ky < 0 ? SDL_FLIP_VERTICAL : 0);
    Point p0 = world.apply({u0 / tw * size.width, v0 / th * size.height});
    Point p1 = world.apply({u1 / tw * size.width, v1 / th * size.height});
    int x0 = int(std::lround(std::min(p0.x, p1.x))), y0 = int(std::lround(std::min(p0.y, p1.y)));
    int x1 = int(std::lround(std::max(p0.x, p1.x))), y1 = int(std::lround(std::max(p0.y, p1.y)));
    c.kind = Command::Copy;
    int sw = int(u1 - u0), sh = int(v1 - v0);
    // A texel per pixel stays one: no stretch by a pixel from rounding.
    if (std::abs(std::abs(kx) - 1) < 1e-3) x1 = x0 + sw;
    if (std::abs(std::abs(ky) - 1) < 1e-3) y1 = y0 + sh;
    if (x1 <= x0 || y1 <= y0) return;
    if (s.tiles && !c.flip && x1 - x0 == sw && y1 - y0 == sh) return tiled(c, *s.tiles, int(u0), int(v0), sw, sh, x0, y0);
    int src[4] = {int(u0), int(v0), sw, sh}, dst[4] = {x0, y0, x1 - x0, y1 - y0};
    std::copy(src, src + 4, c.rect);
    std::copy(dst, dst + 4, c.dst);
  } else {
    c.kind = Command::Geometry;
    double us[4] = {0, double(tw), double(tw), 0}, vs[4] = {0, 0, double(th), double(th)};
    for (int i = 0; i < 4; ++i) {
      Point p = world.apply({us[i] / tw * size.width, vs[i] / th * size.height});
      c.xy[2 * i] = float(p.x), c.xy[2 * i + 1] = float(p.y);
      c.uv[2 * i] = float(us[i] / tw), c.uv[2 * i + 1] = float(vs[i] / th);
    }
  }
  list_.push_back(c);
  ++quads_;
}

// A texel-per-pixel copy by its squares: the empty ones left out, runs of opaque ones without
// blending, runs of mixed ones blended.
void Drawer::tiled(Command c, const Tiles& tiles, int u, int v, int w, int h, int x, int y) {
  const int k = Tiles::kSize;
  const bool blendAll = c.a != 255;
  for (int row = v / k; row * k < v + h && row < tiles.rows; ++row) {
    int top = std::max(v, row * k), bottom = std::min(v + h, (row + 1) * k);
    int column = u / k;
    const int last = std::min(tiles.columns - 1, (u + w - 1) / k);
    while (column <= last) {
      Tiles::Kind kind = tiles.at(column, row);
      int end = column + 1;
      while (end <= last && tiles.at(end, row) == kind) ++end;
      if (kind != Tiles::Empty) {
        int left = std::max(u, column * k), right = std::min(u + w, end * k);
        c.blend = kind == Tiles::Opaque && !blendAll ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        int src[4] = {left, top, right - left, bottom - top};
        int dst[4] = {x + left - u, y + top - v, right - left, bottom - top};
        std::copy(src, src + 4, c.rect);
        std::copy(dst, dst + 4, c.dst);
        list_.push_back(c);
      }
      column = end;
    }
  }
  ++quads_;
}

void Drawer::fill(Size size, unsigned rgba, const Affine& world, double alpha) {
  Command c;
  c.kind = Command::Fill;
  c.r = Uint8(rgba >> 24), c.g = Uint8(rgba >> 16), c.b = Uint8(rgba >> 8);
  c.a = byteOf((rgba & 255) / 255.0 * alpha);
  if (c.a == 0) return;
  Point p[4] = {world.apply({0, 0}), world.apply({size.width, 0}),
                world.apply({size.width, size.height}), world.apply({0, size.height})};
  if (world.b == 0 && world.c == 0) {
    // A rectangle: cut to the target, as textures are.
    double l = std::max(std::min(p[0].x, p[1].x), target_.x);
    double r = std::min(std::max(p[0].x, p[1].x), target_.x + target_.width);
    double t = std::max(std::min(p[0].y, p[2].y), target_.y);
    double b = std::min(std::max(p[0].y, p[2].y), target_.y + target_.height);
    if (r <= l || b <= t) return;
    // On whole pixels: the renderers fill rectangles far faster than triangles.
    int x0 = int(std::lround(l)), y0 = int(std::lround(t));
    int x1 = int(std::lround(r)), y1 = int(std::lround(b));
    if (x1 <= x0 || y1 <= y0) return;
    c.kind = Command::FillRect;
    int dst[4] = {x0, y0, x1 - x0, y1 - y0};
    std::copy(dst, dst + 4, c.dst);
    list_.push_back(c);
    ++quads_;
    return;
  }
  for (int i = 0; i < 4; ++i) c.xy[2 * i] = float(p[i].x), c.xy[2 * i + 1] = float(p[i].y);
  list_.push_back(c);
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
  const Stage& s = *stage_;
  const Clip* mask = s.get(c.mask);
  Affine maskWorld = base_ * worldOf(*mask);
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

  Command mark;
  mark.depth = depth_;
  int rect[4] = {area.x, area.y, area.w, area.h};
  std::copy(rect, rect + 4, mark.rect);
  Affine savedBase = base_;
  Rect savedTarget = target_;
  Affine shift{1, 0, 0, 1, -double(area.x), -double(area.y)};
  target_ = {0, 0, double(area.w), double(area.h)};
  base_ = shift * savedBase;
  ++depth_;
  mark.kind = Command::MaskBegin;
  list_.push_back(mark);
  children(c, shift * world, alpha);
  mark.kind = Command::MaskShape;
  list_.push_back(mark);
  const Clip* holder = s.get(mask->parent);
  node(*mask, shift * savedBase * (holder ? worldOf(*holder) : Affine{}), 1.0, true);
  mark.kind = Command::MaskEnd;
  list_.push_back(mark);
  --depth_;
  base_ = savedBase;
  target_ = savedTarget;
  ++quads_;
}

// Drawn over a clear target the content is premultiplied; the composite is straight alpha, the
// content's alpha times the mask's.
void Drawer::composite(Layer& layer, const int area[4]) {
  std::size_t n = std::size_t(area[2]) * area[3];
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t p = layer.pixels[i];
    std::uint32_t a = p >> 24;
    std::uint32_t m = layer.maskPixels[i] >> 24;
    std::uint32_t out = (a * m + 127) / 255;
    if (out == 0) {
      layer.pixels[i] = 0;
      continue;
    }
    auto un = [a](std::uint32_t ch) { return std::min<std::uint32_t>(255, (ch * 255 + a / 2) / a); };
    layer.pixels[i] = (out << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) |
                      un(p & 255);
  }
}

// Composited here, and only where this frame's list differs from the last one drawn on the
// same pixels.
void Drawer::replaySoftware() {
  PixelTarget t;
  // A window's surface has no alpha (RGB888): the frame's pixels are opaque either way.
  const bool direct = surface_ && (surface_->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                                   surface_->format->format == SDL_PIXELFORMAT_RGB888);
  if (direct) {
    SDL_Rect a = area_.w < 0 ? SDL_Rect{0, 0, surface_->w, surface_->h} : area_;
    SDL_Rect all{0, 0, surface_->w, surface_->h};
    if (!SDL_IntersectRect(&a, &all, &a)) return;
    t = {static_cast<std::uint32_t*>(surface_->pixels) + std::size_t(a.y) * (surface_->pitch / 4) + a.x,
         a.w, a.h, surface_->pitch / 4};
  } else {
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    int w = viewport.w, h = viewport.h;
    if (w <= 0 || h <= 0) return;
    if (!frame_ || frameWidth_ != w || frameHeight_ != h) {
      if (frame_) SDL_DestroyTexture(frame_);
      frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
      frameWidth_ = w, frameHeight_ = h;
      if (!frame_) return;
      SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
      framePixels_.assign(std::size_t(w) * h, 0);
      drawnOn_ = nullptr;
    }
    t = {framePixels_.data(), w, h, w};
  }
  PixelBox only{0, 0, t.width, t.height};
  if (drawnOn_ == t.pixels && drawnWidth_ == t.width && drawnHeight_ == t.height)
    only = damage(last_, list_, t.width, t.height);
  if (!only.empty()) compositor_.run(list_, t, only);
  drawnOn_ = t.pixels, drawnWidth_ = t.width, drawnHeight_ = t.height;
  changed_ = only;
  drewOnSurface_ = direct;
  if (direct) return;
  if (!only.empty()) {
    SDL_Rect changed{only.left, only.top, only.right - only.left, only.bottom - only.top};
    SDL_UpdateTexture(frame_, &changed, t.row(only.top) + only.left, t.pitch * 4);
  }
  SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
}

void Drawer::replay() {
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_Texture* targets[16];  // the target each mask level draws on
  int level = 0;
  targets[0] = SDL_GetRenderTarget(renderer_);
  bool skipping = false;  // a mask level whose layers could not be made
  int skipDepth = 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const Command& c : list_) {
    if (skipping && !(c.kind == Command::MaskEnd && c.depth == skipDepth)) continue;
    switch (c.kind) {
      case Command::Copy: {
        SDL_SetTextureScaleMode(c.texture, c.smoothing);
        SDL_SetTextureBlendMode(c.texture, c.blend);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        SDL_Rect src{c.rect[0], c.rect[1], c.rect[2], c.rect[3]};
        SDL_Rect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
        if (c.flip) SDL_RenderCopyEx(renderer_, c.texture, &src, &dst, 0, nullptr, SDL_RendererFlip(c.flip));
        else SDL_RenderCopy(renderer_, c.texture, &src, &dst);
        break;
      }
      case Command::Geometry:
      case Command::Fill: {
        SDL_Vertex vx[4];
        SDL_Color col{c.r, c.g, c.b, c.a};
        if (c.texture) {
          SDL_SetTextureScaleMode(c.texture, c.smoothing);
          SDL_SetTextureBlendMode(c.texture, c.blend);
          SDL_SetTextureAlphaMod(c.texture, 255);
        }
        for (int i = 0; i < 4; ++i)
          vx[i] = {{c.xy[2 * i], c.xy[2 * i + 1]}, col, {c.uv[2 * i], c.uv[2 * i + 1]}};
        SDL_RenderGeometry(renderer_, c.texture, vx, 4, kIndices, 6);
        break;
      }
      case Command::FillRect: {
        SDL_Rect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &dst);
        break;
      }
      case Command::MaskBegin: {
        Layer* l = c.depth < 15 ? layer(c.depth, c.rect[2], c.rect[3]) : nullptr;
        if (!l) {
          skipping = true, skipDepth = c.depth;
          break;
        }
        level = c.depth + 1;
        targets[level] = l->content;
        SDL_SetRenderTarget(renderer_, l->content);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        break;
      }
      case Command::MaskShape: {
        Layer& l = layers_[c.depth];
        SDL_Rect local{0, 0, c.rect[2], c.rect[3]};
        SDL_RenderReadPixels(renderer_, &local, SDL_PIXELFORMAT_ARGB8888, l.pixels.data(),
                             c.rect[2] * 4);
        targets[level] = l.mask;
        SDL_SetRenderTarget(renderer_, l.mask);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        break;
      }
      case Command::MaskEnd: {
        if (skipping) {
          skipping = false;
          break;
        }
        Layer& l = layers_[c.depth];
        SDL_Rect local{0, 0, c.rect[2], c.rect[3]};
        SDL_RenderReadPixels(renderer_, &local, SDL_PIXELFORMAT_ARGB8888, l.maskPixels.data(),
                             c.rect[2] * 4);
        level = c.depth;
        SDL_SetRenderTarget(renderer_, targets[level]);
        composite(l, c.rect);
        SDL_UpdateTexture(l.composite, &local, l.pixels.data(), c.rect[2] * 4);
        SDL_SetTextureScaleMode(l.composite, SDL_ScaleModeNearest);
        SDL_Rect area{c.rect[0], c.rect[1], c.rect[2], c.rect[3]};
        SDL_RenderCopy(renderer_, l.composite, &local, &area);
        break;
      }
    }
  }
}

}  // namespace hideaway
