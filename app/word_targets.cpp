/*
 * Opens the book's font once per rounded pixel size and keeps it, so texts that share a size are
 * measured with the same font.
 */
#include "app/word_targets.h"

#include <cmath>

#include "app/text.h"
#include "runtime/limits.h"

namespace hideaway {

FontWordTargets::FontWordTargets() : path_(bookFontPath()) {
  if (!TTF_WasInit()) TTF_Init();
}

FontWordTargets::~FontWordTargets() {
  for (auto& [pixels, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

// A failed open is stored as null, so that size is not tried again.
TTF_Font* FontWordTargets::font(int pixels) {
  auto it = fonts_.find(pixels);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = path_.empty() ? nullptr : TTF_OpenFont(path_.c_str(), pixels);
  return fonts_.emplace(pixels, f).first->second;
}

// The negated test also refuses a NaN scale.
WordTargets FontWordTargets::at(double scale) {
  if (path_.empty() || !(scale > 0)) return {};
  return [this, scale](const TextStyle& text) -> std::vector<Rect> {
    // As the window draws it (app/text.cpp): no text past the limits is drawn at all.
    const double pixels = std::lround(text.size * scale);
    // Size 12 at scale 0.04 rounds to 0 and gets no targets.
    if (!(pixels >= 1 && pixels <= limits::kMaxFontPixels)) return {};
    TTF_Font* f = font(int(pixels));
    if (!f) return {};
    // The font has the rounded size, but the layout gets the exact scale.
    return wordTargets([f](const std::string& w, int& width,
                           int& height) { TTF_SizeUTF8(f, w.c_str(), &width, &height); },
                       text, scale);
  };
}

}  // namespace hideaway
