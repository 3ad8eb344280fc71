#pragma once
// The words' touch targets where the window draws them: each text laid out with the book's
// font at the window's size (app/text_layout.h's wordTargets), for Stage::setWordTargets. The
// window gives the stage a new one whenever its size changes.

#include <SDL_ttf.h>

#include <map>
#include <string>

#include "runtime/runtime.h"

namespace hideaway {

class FontWordTargets {
 public:
  FontWordTargets();
  ~FontWordTargets();
  FontWordTargets(const FontWordTargets&) = delete;
  FontWordTargets& operator=(const FontWordTargets&) = delete;

  // The targets at `scale` window pixels per design unit; empty (the content's boxes serve)
  // when the book's font cannot be opened. Valid while this lives.
  WordTargets at(double scale);

 private:
  TTF_Font* font(int pixels);
  std::string path_;
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace hideaway
