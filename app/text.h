#pragma once
// Text clips drawn with SDL2_ttf: the words wrapped in the clip's width, the lit word in its
// own colour over a rounded marker (when the text has a marker colour), the words where they
// would stand without it. The layout is app/text_layout.h's, which the web page shares.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/text_layout.h"
#include "app/textures.h"
#include "runtime/runtime.h"

namespace hideaway {

// The font of the book: Comic Neue Bold where fonts-comic-neue is installed, else DejaVu Sans.
// Empty when neither is there.
std::string bookFontPath();

// Lays the words of `text` out at `pixelsPerUnit`; the font is the one opened for that size.
std::vector<WordBox> layoutWords(TTF_Font* font, const TextStyle& text, double pixelsPerUnit);

class TextTextures {
 public:
  explicit TextTextures(SDL_Renderer* r);
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // The text of a placement drawn for `scale` pixels per design unit; made on first use.
  // An empty sprite when no font can be opened (the text is then not shown). Without `wait`,
  // a frame makes texts for a few milliseconds and no more: the rest come empty, and are made
  // on the frames after (a page whose texts all show at once appears over a frame or two).
  Sprite get(const TextStyle& text, double scale, bool wait = true);
  // One frame more: its time for making texts starts afresh.
  void endFrame() { spent_ = 0; }
  std::size_t late() const { return late_; }
  TTF_Font* font(int pixelSize);

 private:
  SDL_Renderer* renderer_;
  std::string fontPath_;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::pair<const TextStyle*, double>, Sprite> cache_;
  double spent_ = 0;  // seconds spent making texts in this frame
  std::size_t late_ = 0;
};

}  // namespace hideaway
