#pragma once
// One line over the book, along the bottom of where the window draws it: white words on a dark
// red bar, cut at the right edge when longer than the bar. --watch shows there the problem of
// a change that does not load, until a change loads. The words are in the book's font (none
// where no font is installed: the bar alone, the line being on stderr too).

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

namespace hideaway {

class Banner {
 public:
  Banner() = default;
  ~Banner();
  Banner(const Banner&) = delete;
  Banner& operator=(const Banner&) = delete;

  // The line shown from now on; empty: none.
  void set(const std::string& text);
  const std::string& text() const { return text_; }
  bool shown() const { return !text_.empty(); }

  // Paints the bar at the bottom of `area` (pixels of the window's surface, or of the
  // renderer's viewport); the rectangle it covers, empty when there is no line.
  SDL_Rect paint(SDL_Surface* surface, SDL_Rect area);
  SDL_Rect paint(SDL_Renderer* renderer, SDL_Rect area);

  static constexpr Uint8 kBar[3] = {0x8c, 0x14, 0x14};

 private:
  // The bar's rectangle in `area` and the words drawn for its height (null without a font).
  SDL_Rect bar(SDL_Rect area);
  void release();

  std::string text_;
  TTF_Font* font_ = nullptr;
  int fontPixels_ = 0;
  SDL_Surface* words_ = nullptr;  // the line drawn at fontPixels_
};

}  // namespace hideaway
