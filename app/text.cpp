#include "app/text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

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
SDL_Color colourOf(unsigned rgba) {
  return {Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba)};
}
int lineHeight(const TextStyle& t, double ppu) {
  return std::max(1, int(std::lround(t.size * 1.3 * ppu)));
}
}  // namespace

std::vector<WordBox> layoutWords(TTF_Font* font, const TextStyle& text, double ppu) {
  std::vector<WordBox> out;
  int space = 0, h = 0;
  TTF_SizeUTF8(font, " ", &space, &h);
  int maxWidth = int(std::lround(text.width * ppu));
  int lh = lineHeight(text, ppu);
  int x = 0, y = 0;
  std::istringstream lines(text.text);
  // A line break in the words starts a new line as well.
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    for (std::string w; words >> w;) {
      int ww = 0, wh = 0;
      TTF_SizeUTF8(font, w.c_str(), &ww, &wh);
      if (x > 0 && x + ww > maxWidth) x = 0, y += lh;
      out.push_back({w, x, y, ww, wh});
      x += ww + space;
    }
    x = 0;
    y += lh;
  }
  return out;
}

TextTextures::TextTextures(SDL_Renderer* r) : renderer_(r), fontPath_(bookFontPath()) {
  if (!TTF_WasInit()) TTF_Init();
}

TextTextures::~TextTextures() {
  for (auto& [key, s] : cache_)
    if (s.texture) SDL_DestroyTexture(s.texture);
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

Sprite TextTextures::get(const TextStyle& text, double scale) {
  auto key = std::make_pair(&text, scale);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  Sprite s;
  TTF_Font* f = font(std::max(1, int(std::lround(text.size * scale))));
  std::vector<WordBox> boxes = f ? layoutWords(f, text, scale) : std::vector<WordBox>{};
  int w = std::max(1, int(std::lround(text.width * scale)));
  int h = lineHeight(text, scale);
  for (const WordBox& b : boxes) w = std::max(w, b.x + b.w), h = std::max(h, b.y + b.h);
  SDL_Surface* canvas = f ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)
                          : nullptr;
  if (canvas) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      bool lit = text.lit > 0 && int(i) + 1 == text.lit;
      SDL_Surface* word = TTF_RenderUTF8_Blended(f, boxes[i].word.c_str(),
                                                 colourOf(lit ? text.litColour : text.colour));
      if (!word) continue;
      // Words never overlap: a plain copy keeps their straight alpha as it is.
      SDL_SetSurfaceBlendMode(word, SDL_BLENDMODE_NONE);
      SDL_Rect at{boxes[i].x, boxes[i].y, word->w, word->h};
      SDL_BlitSurface(word, nullptr, canvas, &at);
      SDL_FreeSurface(word);
    }
    s.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
    if (s.texture) SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    s.size = {w / scale, h / scale};
    SDL_FreeSurface(canvas);
  }
  cache_.emplace(key, s);
  return s;
}

}  // namespace hideaway
