/*
 * Draws one line of text on a bar along the bottom of an area, on a surface or through a renderer.
 * Both paints ask `bar` for the rectangle, and that call also brings the font and the drawn words
 * up to date. These are kept between paints: a new text drops the words, and a new letter size
 * drops the font as well.
 */
#include "app/banner.h"

#include <algorithm>

#include "app/text.h"

namespace hideaway {

Banner::~Banner() {
  release();
  if (font_) TTF_CloseFont(font_);
}

void Banner::release() {
  if (words_) SDL_FreeSurface(words_);
  words_ = nullptr;
}

void Banner::set(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  release();
}

// An area 640 high gives 20-pixel letters and a bar of 32; one only 10 high keeps the 12-pixel
// letters but cuts the bar to 10.
SDL_Rect Banner::bar(SDL_Rect area) {
  // A line of text of about a thirtieth of the height, as a caption is, never under 12 pixels.
  const int pixels = std::max(12, area.h / 32);
  const int height = std::min(area.h, pixels * 8 / 5);
  if (pixels != fontPixels_) {
    release();
    if (font_) TTF_CloseFont(font_);
    if (!TTF_WasInit()) TTF_Init();
    const std::string path = bookFontPath();
    font_ = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixels);
    // Kept even when no font opened, so a failed open is tried again only at another size.
    fontPixels_ = pixels;
  }
  if (!words_ && font_ && !text_.empty())
    words_ = TTF_RenderUTF8_Blended(font_, text_.c_str(), SDL_Color{255, 255, 255, 255});
  return {area.x, area.y + area.h - height, area.w, height};
}

SDL_Rect Banner::paint(SDL_Surface* surface, SDL_Rect area) {
  if (text_.empty() || !surface) return {};
  SDL_Rect r = bar(area);
  SDL_FillRect(surface, &r, SDL_MapRGB(surface->format, kBar[0], kBar[1], kBar[2]));
  if (words_) {
    SDL_Rect clip;
    SDL_GetClipRect(surface, &clip);
    SDL_SetClipRect(surface, &r);
    SDL_Rect at{r.x + r.h / 2, r.y + (r.h - words_->h) / 2, words_->w, words_->h};
    SDL_BlitSurface(words_, nullptr, surface, &at);
    SDL_SetClipRect(surface, &clip);
  }
  return r;
}

SDL_Rect Banner::paint(SDL_Renderer* renderer, SDL_Rect area) {
  if (text_.empty() || !renderer) return {};
  SDL_Rect r = bar(area);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, kBar[0], kBar[1], kBar[2], 255);
  SDL_RenderFillRect(renderer, &r);
  if (words_) {
    // The texture lives for this paint only, so the banner keeps nothing that belongs to a
    // renderer.
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, words_)) {
      SDL_Rect at{r.x + r.h / 2, r.y + (r.h - words_->h) / 2, words_->w, words_->h};
      SDL_RenderSetClipRect(renderer, &r);
      SDL_RenderCopy(renderer, t, nullptr, &at);
      SDL_RenderSetClipRect(renderer, nullptr);
      SDL_DestroyTexture(t);
    }
  }
  return r;
}

}  // namespace hideaway
