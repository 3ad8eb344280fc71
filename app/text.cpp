#include "app/text.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>

#include "runtime/limits.h"

namespace hideaway {

std::string bookFontPath() {
  for (const char* p : {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) return p;
  }
  return {};
}

namespace {
MeasureWord ttfMeasure(TTF_Font* font) {
  return [font](const std::string& word, int& w, int& h) { TTF_SizeUTF8(font, word.c_str(), &w, &h); };
}
SDL_Color colourOf(unsigned rgba) {
  return {Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba)};
}
}  // namespace

std::vector<WordBox> layoutWords(TTF_Font* font, const TextStyle& text, double ppu) {
  return layoutWords(ttfMeasure(font), text, ppu);
}

TextTextures::TextTextures(SDL_Renderer* r) : renderer_(r), fontPath_(bookFontPath()) {
  if (!TTF_WasInit()) TTF_Init();
}

TextTextures::~TextTextures() {
  for (auto& [key, s] : cache_) releaseSprite(s);
  for (auto& [size, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* TextTextures::font(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = fontPath_.empty() ? nullptr : TTF_OpenFont(fontPath_.c_str(), pixelSize);
  fonts_.emplace(pixelSize, f);
  return f;
}

namespace {
// A rounded marker of `rgba` over the box (x, y, w, h) of an ARGB8888 surface, its edge
// smoothed over a pixel by the distance of each pixel's centre to it.
void paintMarker(SDL_Surface* s, double x, double y, double w, double h, unsigned rgba) {
  const double r = h * 0.3;
  const int x0 = std::max(0, int(std::floor(x))), x1 = std::min(s->w, int(std::ceil(x + w)));
  const int y0 = std::max(0, int(std::floor(y))), y1 = std::min(s->h, int(std::ceil(y + h)));
  const double alpha = (rgba & 255) / 255.0;
  for (int py = y0; py < y1; ++py) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + py * s->pitch);
    for (int px = x0; px < x1; ++px) {
      // Distance outside the rounded box, from the pixel's centre.
      double cx = px + 0.5, cy = py + 0.5;
      double dx = std::max({x + r - cx, cx - (x + w - r), 0.0});
      double dy = std::max({y + r - cy, cy - (y + h - r), 0.0});
      double out = std::hypot(dx, dy) - r;
      double edge = std::clamp(0.5 - out, 0.0, 1.0);
      unsigned a = unsigned(std::lround(alpha * edge * 255));
      if (a == 0) continue;
      row[px] = (a << 24) | ((rgba >> 24) << 16) | (((rgba >> 16) & 255) << 8) | ((rgba >> 8) & 255);
    }
  }
}

// Straight-alpha "over" of one ARGB8888 pixel onto another.
std::uint32_t overStraight(std::uint32_t top, std::uint32_t under) {
  if ((under >> 24) == 0 || (top >> 24) == 255) return top;  // most glyph pixels: nothing under
  double ta = (top >> 24) / 255.0, ua = (under >> 24) / 255.0;
  double a = ta + ua * (1 - ta);
  if (a <= 0) return 0;
  auto mix = [&](int shift) {
    double t = (top >> shift) & 255, u = (under >> shift) & 255;
    return std::uint32_t(std::lround((t * ta + u * ua * (1 - ta)) / a)) << shift;
  };
  return (std::uint32_t(std::lround(a * 255)) << 24) | mix(16) | mix(8) | mix(0);
}
}  // namespace

Sprite TextTextures::get(const TextStyle& text, double scale, bool wait) {
  auto key = std::make_pair(&text, scale);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  constexpr double kFrameBudget = 0.004;
  if (!wait && spent_ >= kFrameBudget) {
    ++late_;
    return {};
  }
  const auto start = std::chrono::steady_clock::now();
  struct Spent {
    double& total;
    std::chrono::steady_clock::time_point start;
    ~Spent() { total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
  } spent{spent_, start};
  Sprite s;
  // Text at a size past the limits is not drawn: a font or a canvas that big is no text.
  double pixels = std::lround(text.size * scale);
  if (!(pixels <= limits::kMaxFontPixels &&
        text.width * scale * text.size * scale <= limits::kMaxBitmapPixels)) {
    cache_.emplace(key, s);
    return s;
  }
  TTF_Font* f = font(std::max(1, int(pixels)));
  // Room around the words for the lit word's marker; the words stand where they would
  // without it, the texture hangs out by the margin.
  TextLayout layout = f ? layoutText(ttfMeasure(f), text, scale) : TextLayout{};
  const std::vector<WordBox>& boxes = layout.words;
  const int margin = f ? layout.margin : 0;
  int w = f ? layout.width : 1, h = f ? layout.height : 1;
  if (double(w) * h > limits::kMaxBitmapPixels) f = nullptr;
  SDL_Surface* canvas = f ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)
                          : nullptr;
  if (canvas) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      bool lit = text.lit > 0 && int(i) + 1 == text.lit;
      const WordBox& b = boxes[i];
      if (lit && margin > 0) {
        MarkerBox m = markerOf(b, text, scale, margin);
        paintMarker(canvas, m.x, m.y, m.w, m.h, text.markColour);
      }
      SDL_Surface* word = TTF_RenderUTF8_Blended(f, b.word.c_str(),
                                                 colourOf(lit ? text.litColour : text.colour));
      if (!word) continue;
      SDL_Surface* glyphs = SDL_ConvertSurfaceFormat(word, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(word);
      if (!glyphs) continue;
      // Words never overlap each other; only the marker lies under one, so the glyphs go
      // over what is there with straight alpha kept.
      for (int y = 0; y < glyphs->h; ++y) {
        int ty = margin + b.y + y;
        if (ty < 0 || ty >= h) continue;
        auto* from = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(glyphs->pixels) +
                                                      y * glyphs->pitch);
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(canvas->pixels) +
                                                    ty * canvas->pitch);
        for (int x = 0; x < glyphs->w; ++x) {
          int tx = margin + b.x + x;
          if (tx < 0 || tx >= w || (from[x] >> 24) == 0) continue;
          to[tx] = overStraight(from[x], to[tx]);
        }
      }
      SDL_FreeSurface(glyphs);
    }
    s = makeSprite(renderer_, static_cast<const std::uint32_t*>(canvas->pixels), w, h,
                   canvas->pitch / 4);
    s.size = {w / scale, h / scale};
    s.at = {-margin / scale, -margin / scale};
    SDL_FreeSurface(canvas);
  }
  cache_.emplace(key, s);
  return s;
}

}  // namespace hideaway
