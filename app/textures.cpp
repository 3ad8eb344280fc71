#include "app/textures.h"

#include <cmath>

namespace hideaway {

SDL_Texture* uploadPixels(SDL_Renderer* r, const std::uint32_t* pixels, int w, int h) {
  SDL_Texture* t =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels, w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

PictureTextures::~PictureTextures() {
  for (auto& [key, sprite] : cache_)
    if (sprite.texture) SDL_DestroyTexture(sprite.texture);
}

Sprite PictureTextures::get(const Picture& picture, double scale) {
  auto key = std::make_pair(&picture, scale);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  BitmapPtr pixels = rasteriser_.draw(picture, scale);
  Sprite s;
  s.texture = uploadPixels(renderer_, pixels->pixels.data(), pixels->width, pixels->height);
  // The raster is rounded up to whole pixels; drawing it at that size keeps it unstretched.
  s.size = {pixels->width / scale, pixels->height / scale};
  cache_.emplace(key, s);
  return s;
}

BitmapTextures::~BitmapTextures() {
  for (auto& [key, e] : cache_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* BitmapTextures::get(const BitmapPtr& bitmap) {
  if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) return nullptr;
  auto it = cache_.find(bitmap.get());
  if (it != cache_.end()) {
    if (it->second.owner.lock() == bitmap) return it->second.texture;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    cache_.erase(it);
  }
  ++uploads_;
  SDL_Texture* t = uploadPixels(renderer_, bitmap->pixels.data(), bitmap->width, bitmap->height);
  cache_.emplace(bitmap.get(), Entry{bitmap, t});
  return t;
}

void BitmapTextures::collect() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.owner.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace hideaway
