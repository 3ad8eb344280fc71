#include "app/compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/pixel_rows.h"
#include "app/pixels.h"

namespace hideaway {

namespace {

constexpr int kMaxLevels = 15;  // masks inside one another; deeper ones are not drawn
constexpr int kBandRows = 32;   // 256 kB of a 2048-pixel-wide frame; at most 32 (a word of rows)
constexpr int kCell = 32;       // columns of a band told apart for opaque cover
constexpr std::int64_t kShareArea = 256 * 256;  // pixels from which the helpers draw too

// Puts pixel `p` on `to` as a draw with these settings does.
inline void put(std::uint32_t p, std::uint32_t* to, std::uint32_t fade, bool replace) {
  if (fade != 255) p = scaled(p, fade);
  if (replace) *to = p;
  else if (p >> 24) *to = over(p, *to);
}

// a and b mixed by f / 256 (f in 0..256), channel by channel.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
  std::uint32_t g = 256 - f;
  std::uint32_t rb = ((a & 0x00ff00ffu) * g + (b & 0x00ff00ffu) * f) >> 8;
  std::uint32_t ag = ((a >> 8) & 0x00ff00ffu) * g + ((b >> 8) & 0x00ff00ffu) * f;
  return (rb & 0x00ff00ffu) | (ag & 0xff00ff00u);
}

// The texel at continuous coordinates (u, v) of an image's `w` x `h` texels from (x0, y0): the
// nearest, or the four around it mixed (texel centres at half coordinates, edges held).
inline std::uint32_t sample(const Image& im, int x0, int y0, int w, int h, double u, double v,
                            bool smooth) {
  if (!smooth) {
    int iu = std::clamp(int(u), 0, w - 1), iv = std::clamp(int(v), 0, h - 1);
    return im.pixels[std::size_t(y0 + iv) * im.width + x0 + iu];
  }
  u = std::clamp(u - 0.5, 0.0, double(w - 1));
  v = std::clamp(v - 0.5, 0.0, double(h - 1));
  int iu = int(u), iv = int(v);
  std::uint32_t fu = std::uint32_t((u - iu) * 256), fv = std::uint32_t((v - iv) * 256);
  int ju = std::min(iu + 1, w - 1), jv = std::min(iv + 1, h - 1);
  const std::uint32_t* top = im.pixels.data() + std::size_t(y0 + iv) * im.width + x0;
  const std::uint32_t* bottom = im.pixels.data() + std::size_t(y0 + jv) * im.width + x0;
  return mix(mix(top[iu], top[ju], fu), mix(bottom[iu], bottom[ju], fu), fv);
}

// A texel-per-pixel row read right to left, from `from` down, onto `n` pixels.
void mirroredRow(const std::uint32_t* from, std::uint32_t* to, int n, std::uint32_t fade,
                 bool replace) {
  if (replace) return rows::reversed(from, to, n);
  constexpr int kChunk = 64;
  std::uint32_t texels[kChunk];
  for (int i = 0; i < n; i += kChunk) {
    int m = std::min(kChunk, n - i);
    rows::reversed(from - i, texels, m);
    if (fade != 255) rows::overFaded(texels, to + i, m, fade);
    else rows::over(texels, to + i, m);
  }
}

// Where a row of pixel centres lies in [0, 1) of a coordinate that runs `start + step * x`:
// narrows [lo, hi).
void within(double start, double step, double& lo, double& hi) {
  if (step == 0) {
    if (!(start >= 0 && start < 1)) hi = lo;
    return;
  }
  double a = -start / step, b = (1 - start) / step;
  if (step < 0) std::swap(a, b);
  lo = std::max(lo, a);
  hi = std::min(hi, b);
}

}  // namespace

// Where a pixel centre at `u` texels (along a row or a column) takes its texels from, as
// `sample` finds them.
Compositor::Column Compositor::columnOf(double u, int texels, bool smooth) {
  if (!smooth) {
    int i = std::clamp(int(u), 0, texels - 1);
    return {i, i, 0};
  }
  u = std::clamp(u - 0.5, 0.0, double(texels - 1));
  int i = int(u);
  return {i, std::min(i + 1, texels - 1), std::uint32_t((u - i) * 256)};
}

Compositor::Compositor(int threads, Copies copies) : copies_(copies) {
  if (threads <= 0) threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  hands_.resize(threads);
  for (int i = 1; i < threads; ++i) {
    helpers_.emplace_back([this, i] {
      long seen = 0;
      std::unique_lock<std::mutex> lock(mutex_);
      for (;;) {
        start_.wait(lock, [&] { return stop_ || (open_ && frame_ != seen); });
        if (stop_) return;
        seen = frame_;
        ++joined_;
        lock.unlock();
        work(hands_[i]);
        lock.lock();
        if (--joined_ == 0 && !open_) done_.notify_one();
      }
    });
  }
}

Compositor::~Compositor() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  start_.notify_all();
  for (std::thread& t : helpers_) t.join();
}

void Compositor::run(const std::vector<DrawCommand>& list, PixelTarget target, PixelBox only) {
  if (only.empty()) only = {0, 0, target.width, target.height};
  only.left = std::max(only.left, 0), only.right = std::min(only.right, target.width);
  only.top = std::max(only.top, 0), only.bottom = std::min(only.bottom, target.height);
  if (only.empty()) return;
  list_ = &list;
  for (Hand& h : hands_) h.pixels = h.texels = 0;
  target_ = target;
  target_.left = only.left, target_.right = only.right;
  target_.top = only.top, target_.bottom = only.bottom;
  firstBand_ = only.top / kBandRows;
  bands_ = (only.bottom + kBandRows - 1) / kBandRows;
  nextBand_ = firstBand_;
  // A small area (a moving character's old and new places) costs less than waking the
  // helpers: the caller draws it alone.
  const bool share = !helpers_.empty() &&
                     std::int64_t(only.right - only.left) * (only.bottom - only.top) >= kShareArea;
  if (share) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++frame_;
      open_ = true;
    }
    start_.notify_all();
  }
  work(hands_[0]);
  if (share) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Helpers that have not woken by now find the frame closed: only those drawing are waited
    // for, not the ones a loaded machine has yet to run.
    open_ = false;
    done_.wait(lock, [this] { return joined_ == 0; });
  }
  list_ = nullptr;
  pixels_ = texels_ = 0;
  for (const Hand& h : hands_) pixels_ += h.pixels, texels_ += h.texels;
}

// Takes bands until none is left.
void Compositor::work(Hand& hand) {
  for (int b = nextBand_++; b < bands_; b = nextBand_++) {
    PixelTarget t = target_;
    t.top = std::max(target_.top, b * kBandRows);
    t.bottom = std::min(target_.bottom, (b + 1) * kBandRows);
    band(hand, t);
  }
}

// Where the band's columns are hidden under later opaque draws: each cell of kCell columns
// (the band's full height) gets the index of the draw from which on, to the end of the list,
// opaque copies and rectangles cover all of it; draws before that index, and the clear, are
// not done there. Only draws on the target itself count, not those inside a mask's layers.
void Compositor::cover(Hand& hand, const PixelTarget& t) {
  const std::vector<DrawCommand>& list = *list_;
  const int cells = (t.right - t.left + kCell - 1) / kCell;
  hand.coveredFrom.assign(std::size_t(cells), -1);
  hand.rows.assign(std::size_t(cells), 0);
  hand.covers.clear();
  hand.groupEnd.clear();
  int level = 0;
  for (int i = 0; i < int(list.size()); ++i) {
    const DrawCommand& c = list[i];
    if (c.kind == DrawCommand::MaskBegin) {
      if (level == 0) hand.groupEnd.push_back(i);  // its end, below
      level = c.depth + 1;
      continue;
    }
    if (c.kind == DrawCommand::MaskEnd) {
      level = c.depth;
      if (level == 0) hand.groupEnd.push_back(i);
      continue;
    }
    if (level != 0) continue;
    const bool opaque =
        (c.kind == DrawCommand::Copy && c.image && c.blend == SDL_BLENDMODE_NONE && c.a == 255 &&
         std::min(c.rect[0] + c.rect[2], c.image->width) > std::max(0, c.rect[0]) &&
         std::min(c.rect[1] + c.rect[3], c.image->height) > std::max(0, c.rect[1])) ||
        (c.kind == DrawCommand::FillRect && c.a == 255);
    if (!opaque) continue;
    int x0 = std::max(c.dst[0], t.left), x1 = std::min(c.dst[0] + c.dst[2], t.right);
    int y0 = std::max(c.dst[1], t.top), y1 = std::min(c.dst[1] + c.dst[3], t.bottom);
    if (x1 > x0 && y1 > y0) hand.covers.push_back({i, x0, x1, y0, y1});
  }
  const int height = t.bottom - t.top;
  const std::uint32_t full = height >= 32 ? ~0u : (1u << height) - 1;
  for (auto k = hand.covers.rbegin(); k != hand.covers.rend(); ++k) {
    // The cells whose whole width the draw covers.
    int first = (k->x0 - t.left + kCell - 1) / kCell;
    int last = std::min(cells, (k->x1 - t.left) / kCell + (k->x1 == t.right ? 1 : 0));
    std::uint32_t rows = (k->y1 - k->y0 >= 32 ? ~0u : ((1u << (k->y1 - k->y0)) - 1)) << (k->y0 - t.top);
    for (int cell = first; cell < last; ++cell) {
      if (hand.coveredFrom[cell] >= 0) continue;
      if ((hand.rows[cell] |= rows) == full) hand.coveredFrom[cell] = k->index;
    }
  }
}

void Compositor::band(Hand& hand, const PixelTarget& target) {
  std::vector<Layer>& layers = hand.layers;
  cover(hand, target);
  const std::vector<int>& from = hand.coveredFrom;
  // Counts a draw's pixels put, and the texels it read for them.
  auto done = [&](const DrawCommand& c, std::uint64_t n) {
    hand.pixels += n;
    if (c.kind == DrawCommand::Copy || c.kind == DrawCommand::Geometry) hand.texels += n;
  };
  auto cellLeft = [&](int cell) { return target.left + cell * kCell; };
  auto cellRight = [&](int cell) { return std::min(target.right, target.left + (cell + 1) * kCell); };
  // Draws `draw` on the runs of cells that draw `index` shows in, within columns [x0, x1).
  auto visible = [&](int index, int x0, int x1, auto&& draw) {
    x0 = std::max(x0, target.left), x1 = std::min(x1, target.right);
    if (x1 <= x0) return;
    int cell = (x0 - target.left) / kCell, end = (x1 - 1 - target.left) / kCell + 1;
    while (cell < end) {
      while (cell < end && from[cell] > index) ++cell;
      int run = cell;
      while (run < end && from[run] <= index) ++run;
      if (run > cell) {
        PixelTarget t = target;
        t.left = std::max(x0, cellLeft(cell));
        t.right = std::min(x1, cellRight(run - 1));
        draw(t);
      }
      cell = run;
    }
  };
  visible(-1, target.left, target.right, [&](const PixelTarget& t) {
    for (int y = t.top; y < t.bottom; ++y)
      std::fill(t.row(y) + t.left, t.row(y) + t.right, 0xff000000u);
    hand.pixels += std::uint64_t(t.right - t.left) * (t.bottom - t.top);
  });
  PixelTarget levels[kMaxLevels + 1];
  levels[0] = target;
  int level = 0;
  bool skipping = false;  // a mask level too deep to draw, outside the band, or hidden
  int skipDepth = 0;
  std::size_t group = 0;  // the next masked group's begin and end in groupEnd
  const std::vector<DrawCommand>& list = *list_;
  for (int i = 0; i < int(list.size()); ++i) {
    const DrawCommand& c = list[i];
    if (skipping && !(c.kind == DrawCommand::MaskEnd && c.depth == skipDepth)) continue;
    if (level == 0 && c.kind <= DrawCommand::FillRect) {
      int x0 = 0, x1 = 0;
      if (c.kind == DrawCommand::Copy || c.kind == DrawCommand::FillRect) {
        x0 = c.dst[0], x1 = c.dst[0] + c.dst[2];
      } else {
        float l = c.xy[0], r = c.xy[0];
        for (int k = 1; k < 4; ++k) l = std::min(l, c.xy[2 * k]), r = std::max(r, c.xy[2 * k]);
        if (!(l <= r)) continue;
        x0 = int(std::floor(std::max(l, -1e9f))) - 1, x1 = int(std::ceil(std::min(r, 1e9f))) + 1;
      }
      visible(i, x0, x1, [&](const PixelTarget& t) { done(c, draw(c, t, hand)); });
      continue;
    }
    switch (c.kind) {
      case DrawCommand::Copy:
      case DrawCommand::Geometry:
      case DrawCommand::Fill:
      case DrawCommand::FillRect:
        done(c, draw(c, levels[level], hand));
        break;
      case DrawCommand::MaskBegin: {
        // The layer's rows that lie in the band.
        const PixelTarget& under = levels[level];
        int w = c.rect[2], h = c.rect[3];
        int top = std::max(0, under.top - c.rect[1]), bottom = std::min(h, under.bottom - c.rect[1]);
        int left = std::max(0, under.left - c.rect[0]), right = std::min(w, under.right - c.rect[0]);
        bool hidden = false;
        if (level == 0) {
          // A group on the target: left out where later opaque draws hide all of it.
          int end = hand.groupEnd[group + 1];
          group += 2;
          hidden = true;
          visible(end, c.rect[0], c.rect[0] + w, [&](const PixelTarget&) { hidden = false; });
        }
        if (hidden || c.depth >= kMaxLevels || w <= 0 || h <= 0 || bottom <= top || right <= left) {
          skipping = true, skipDepth = c.depth;
          break;
        }
        if (int(layers.size()) <= c.depth) layers.resize(c.depth + 1);
        Layer& l = layers[c.depth];
        std::size_t n = std::size_t(w) * h;
        if (l.content.size() < n) l.content.resize(n), l.mask.resize(n);
        level = c.depth + 1;
        levels[level] = {l.content.data(), w, h, w, top, bottom, left, right};
        std::fill(l.content.begin() + std::ptrdiff_t(top) * w, l.content.begin() + std::ptrdiff_t(bottom) * w, 0u);
        break;
      }
      case DrawCommand::MaskShape: {
        Layer& l = layers[c.depth];
        PixelTarget& t = levels[level];
        t.pixels = l.mask.data();
        std::fill(l.mask.begin() + std::ptrdiff_t(t.top) * t.pitch, l.mask.begin() + std::ptrdiff_t(t.bottom) * t.pitch, 0u);
        break;
      }
      case DrawCommand::MaskEnd:
        if (skipping) {
          skipping = false;
          break;
        }
        composite(layers[c.depth], levels[level], c.rect, levels[c.depth]);
        level = c.depth;
        break;
    }
  }
}

std::uint64_t Compositor::draw(const DrawCommand& c, const PixelTarget& t, Hand& hand) const {
  switch (c.kind) {
    case DrawCommand::Copy:
      return copy(c, t, hand);
    case DrawCommand::Geometry:
    case DrawCommand::Fill:
      return quad(c, t);
    case DrawCommand::FillRect:
      return rectangle(c, t);
    default:
      return 0;
  }
}

std::uint64_t Compositor::copy(const DrawCommand& c, const PixelTarget& t, Hand& hand) const {
  if (!c.image) return 0;
  const Image& im = *c.image;
  int sx = std::max(0, c.rect[0]), sy = std::max(0, c.rect[1]);
  int sw = std::min(c.rect[0] + c.rect[2], im.width) - sx;
  int sh = std::min(c.rect[1] + c.rect[3], im.height) - sy;
  int dx = c.dst[0], dy = c.dst[1], dw = c.dst[2], dh = c.dst[3];
  int x0 = std::max(dx, t.left), x1 = std::min(dx + dw, t.right);
  int y0 = std::max(dy, t.top), y1 = std::min(dy + dh, t.bottom);
  if (sw <= 0 || sh <= 0 || x1 <= x0 || y1 <= y0) return 0;
  const std::uint64_t pixels = std::uint64_t(x1 - x0) * (y1 - y0);
  const std::uint32_t fade = c.a;
  const bool replace = c.blend == SDL_BLENDMODE_NONE && fade == 255;
  const bool flipX = c.flip & SDL_FLIP_HORIZONTAL, flipY = c.flip & SDL_FLIP_VERTICAL;
  if (copies_ == Copies::PixelByPixel) {
    copyEachPixel(c, t, x0, x1, y0, y1);
    return pixels;
  }
  if (dw == sw && dh == sh) {
    // A texel per pixel: each pixel's centre lands on a texel's, so smoothed or not it shows
    // that texel as it is.
    for (int y = y0; y < y1; ++y) {
      const int row = sy + (flipY ? dy + dh - 1 - y : y - dy);
      const std::uint32_t* texels = im.pixels.data() + std::size_t(row) * im.width;
      std::uint32_t* to = t.row(y) + x0;
      if (flipX) {
        mirroredRow(texels + sx + dx + dw - 1 - x0, to, x1 - x0, fade, replace);
        continue;
      }
      const int u0 = sx + x0 - dx;
      if (replace) {
        std::memcpy(to, texels + u0, std::size_t(x1 - x0) * 4);
        continue;
      }
      im.runs.along(row, u0, u0 + (x1 - x0), [&](AlphaRuns::Kind kind, int from, int end) {
        std::uint32_t* at = to + (from - u0);
        if (kind == AlphaRuns::Clear) return;
        if (fade != 255) rows::overFaded(texels + from, at, end - from, fade);
        else if (kind == AlphaRuns::Opaque) std::memcpy(at, texels + from, std::size_t(end - from) * 4);
        else rows::over(texels + from, at, end - from);
      });
    }
    return pixels;
  }
  // Stretched: each pixel's centre placed on the texels, the columns' texels and weights worked
  // out once for all the rows (as `sample` does for each pixel).
  const bool smooth = c.smoothing == SDL_ScaleModeLinear;
  const double kx = double(sw) / dw, ky = double(sh) / dh;
  std::vector<Column>& columns = hand.columns;
  columns.resize(std::size_t(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    int mx = flipX ? 2 * dx + dw - 1 - x : x;
    columns[x - x0] = columnOf((mx - dx + 0.5) * kx, sw, smooth);
  }
  for (int y = y0; y < y1; ++y) {
    int my = flipY ? 2 * dy + dh - 1 - y : y;
    const Column v = columnOf((my - dy + 0.5) * ky, sh, smooth);
    const std::uint32_t* top = im.pixels.data() + std::size_t(sy + v.first) * im.width + sx;
    const std::uint32_t* bottom = im.pixels.data() + std::size_t(sy + v.next) * im.width + sx;
    std::uint32_t* to = t.row(y) + x0;
    const int n = x1 - x0;
    if (!smooth) {
      for (int i = 0; i < n; ++i) put(top[columns[i].first], to + i, fade, replace);
      continue;
    }
    for (int i = 0; i < n; ++i) {
      const Column& u = columns[i];
      std::uint32_t p = mix(mix(top[u.first], top[u.next], u.weight),
                            mix(bottom[u.first], bottom[u.next], u.weight), v.weight);
      put(p, to + i, fade, replace);
    }
  }
  return pixels;
}

// Every pixel of a copy on its own, through `sample`: what the paths above must match.
void Compositor::copyEachPixel(const DrawCommand& c, const PixelTarget& t, int x0, int x1, int y0,
                               int y1) {
  const Image& im = *c.image;
  int sx = std::max(0, c.rect[0]), sy = std::max(0, c.rect[1]);
  int sw = std::min(c.rect[0] + c.rect[2], im.width) - sx;
  int sh = std::min(c.rect[1] + c.rect[3], im.height) - sy;
  int dx = c.dst[0], dy = c.dst[1], dw = c.dst[2], dh = c.dst[3];
  const bool replace = c.blend == SDL_BLENDMODE_NONE && c.a == 255;
  const bool smooth = c.smoothing == SDL_ScaleModeLinear;
  const bool flipX = c.flip & SDL_FLIP_HORIZONTAL, flipY = c.flip & SDL_FLIP_VERTICAL;
  const double kx = double(sw) / dw, ky = double(sh) / dh;
  for (int y = y0; y < y1; ++y) {
    int my = flipY ? 2 * dy + dh - 1 - y : y;
    double v = (my - dy + 0.5) * ky;
    std::uint32_t* to = t.row(y);
    for (int x = x0; x < x1; ++x) {
      int mx = flipX ? 2 * dx + dw - 1 - x : x;
      put(sample(im, sx, sy, sw, sh, (mx - dx + 0.5) * kx, v, smooth), to + x, c.a, replace);
    }
  }
}

// A quad of an image or a colour under an affine transform: a parallelogram, from its corners
// at (0, 0), (1, 0), (1, 1) and (0, 1), filled row by row where the pixel centres lie inside.
std::uint64_t Compositor::quad(const DrawCommand& c, const PixelTarget& t) {
  const bool textured = c.kind == DrawCommand::Geometry;
  if (textured && !c.image) return 0;
  const double ox = c.xy[0], oy = c.xy[1];
  const double ex = c.xy[2] - ox, ey = c.xy[3] - oy;  // along the first side
  const double fx = c.xy[6] - ox, fy = c.xy[7] - oy;  // along the last
  const double det = ex * fy - fx * ey;
  if (!std::isfinite(det) || std::abs(det) < 1e-9) return 0;
  std::uint64_t pixels = 0;
  double top = oy, bottom = oy;
  for (int i = 1; i < 4; ++i) top = std::min(top, double(c.xy[2 * i + 1])), bottom = std::max(bottom, double(c.xy[2 * i + 1]));
  int y0 = std::max(t.top, int(std::floor(top))), y1 = std::min(t.bottom, int(std::ceil(bottom)));
  // (U, V) of a point: its place along the two sides.
  const double ux = fy / det, uy = -fx / det, vx = -ey / det, vy = ex / det;
  const std::uint32_t fade = textured ? c.a : 255;
  const bool smooth = c.smoothing == SDL_ScaleModeLinear;
  const bool replace = textured && c.blend == SDL_BLENDMODE_NONE && fade == 255;
  std::uint32_t colour = premultiplied((std::uint32_t(c.a) << 24) | (std::uint32_t(c.r) << 16) |
                                       (std::uint32_t(c.g) << 8) | c.b);
  const Image* im = c.image;
  for (int y = y0; y < y1; ++y) {
    double py = y + 0.5 - oy;
    double u0 = (0.5 - ox) * ux + py * uy, v0 = (0.5 - ox) * vx + py * vy;  // at x = 0
    double lo = t.left, hi = t.right;
    within(u0, ux, lo, hi);
    within(v0, vx, lo, hi);
    int from = std::max(t.left, int(std::ceil(lo))), to = std::min(t.right, int(std::ceil(hi)));
    std::uint32_t* row = t.row(y);
    pixels += std::uint64_t(std::max(0, to - from));
    for (int x = from; x < to; ++x) {
      if (!textured) {
        row[x] = over(colour, row[x]);
        continue;
      }
      double u = std::clamp(u0 + ux * x, 0.0, 1.0) * im->width;
      double v = std::clamp(v0 + vx * x, 0.0, 1.0) * im->height;
      put(sample(*im, 0, 0, im->width, im->height, u, v, smooth), row + x, fade, replace);
    }
  }
  return pixels;
}

std::uint64_t Compositor::rectangle(const DrawCommand& c, const PixelTarget& t) {
  int x0 = std::max(c.dst[0], t.left), x1 = std::min(c.dst[0] + c.dst[2], t.right);
  int y0 = std::max(c.dst[1], t.top), y1 = std::min(c.dst[1] + c.dst[3], t.bottom);
  if (x1 <= x0 || y1 <= y0 || c.a == 0) return 0;
  std::uint32_t colour = premultiplied((std::uint32_t(c.a) << 24) | (std::uint32_t(c.r) << 16) |
                                       (std::uint32_t(c.g) << 8) | c.b);
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = t.row(y);
    if (c.a == 255) std::fill(row + x0, row + x1, colour);
    else rows::overColour(colour, row + x0, x1 - x0);
  }
  return std::uint64_t(x1 - x0) * (y1 - y0);
}

// The content's layer, cut by the mask's alpha, over what lies under it: the layer's rows that
// were drawn, within what lies under it.
void Compositor::composite(const Layer& l, const PixelTarget& layer, const int area[4],
                           const PixelTarget& under) {
  const int w = area[2];
  int x0 = std::max(layer.left, under.left - area[0]), x1 = std::min(layer.right, under.right - area[0]);
  int y0 = std::max(layer.top, under.top - area[1]), y1 = std::min(layer.bottom, under.bottom - area[1]);
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* content = l.content.data() + std::size_t(y) * w;
    const std::uint32_t* mask = l.mask.data() + std::size_t(y) * w;
    std::uint32_t* to = under.row(area[1] + y) + area[0];
    if (x1 > x0) rows::overMasked(content + x0, mask + x0, to + x0, x1 - x0);
  }
}

}  // namespace hideaway
