#include "app/textures.h"

#include <algorithm>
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
  for (auto& [key, e] : cache_)
    if (e.sprite.texture) SDL_DestroyTexture(e.sprite.texture);
}

void PictureTextures::adopt(RasterWorker::Done& d) {
  auto it = cache_.find(d.key);
  if (it == cache_.end() || it->second.sprite.texture) return;  // freed meanwhile, or made
  it->second.pixels = std::move(d.pixels);
  it->second.sprite.opaque = d.opaque;
  it->second.sprite.tiles = std::move(d.tiles);
}

void PictureTextures::receive() {
  arrived_.clear();
  worker_.take(arrived_);
  for (RasterWorker::Done& d : arrived_) adopt(d);
  arrived_.clear();
}

Sprite PictureTextures::make(Entry& e, const Key& key) {
  const Bitmap& b = *e.pixels;
  e.sprite.texture = uploadPixels(renderer_, b.pixels.data(), b.width, b.height);
  // The raster is rounded up to whole pixels; drawing it at that size keeps it unstretched.
  e.sprite.size = {b.width / key.second, b.height / key.second};
  e.pixels.reset();
  return e.sprite;
}

Sprite PictureTextures::get(const Picture& picture, double scale, bool wait) {
  Key key{&picture, scale};
  Entry& e = cache_[key];
  e.used = frame_;
  if (e.sprite.texture) return e.sprite;
  if (!e.pixels) receive();
  if (e.pixels) return make(e, key);
  if (!wait) {
    ++late_;
    worker_.request(key, true);
    return {};
  }
  RasterWorker::Done d = worker_.now(key);
  adopt(d);
  return make(e, key);
}

void PictureTextures::prefetch(const Picture& picture, double scale) {
  Key key{&picture, scale};
  auto [it, added] = cache_.try_emplace(key);
  it->second.used = frame_;
  if (added) worker_.request(key);
}

bool PictureTextures::upload(std::size_t bytes) {
  receive();
  std::size_t sent = 0;
  bool any = false;
  for (auto& [key, e] : cache_) {
    if (!e.pixels || e.sprite.texture) continue;
    if (any && sent + e.pixels->bytes() > bytes) continue;
    sent += e.pixels->bytes();
    make(e, key);
    any = true;
  }
  return any;
}

void PictureTextures::endFrame(long frames) {
  ++frame_;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.used <= frames) {
      ++it;
      continue;
    }
    // A draw still on the worker arrives for no entry and is dropped.
    if (it->second.sprite.texture) SDL_DestroyTexture(it->second.sprite.texture);
    it = cache_.erase(it);
  }
}

std::size_t PictureTextures::textures() const {
  return std::size_t(std::count_if(cache_.begin(), cache_.end(),
                                   [](const auto& kv) { return kv.second.sprite.texture; }));
}

BitmapTextures::~BitmapTextures() {
  for (auto& [key, e] : cache_)
    if (e.sprite.texture) SDL_DestroyTexture(e.sprite.texture);
}

Sprite BitmapTextures::get(const BitmapPtr& bitmap) {
  if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0 ||
      bitmap->pixels.size() < std::size_t(bitmap->width) * bitmap->height)
    return {};
  auto it = cache_.find(bitmap.get());
  if (it != cache_.end()) {
    if (it->second.owner.lock() == bitmap) return it->second.sprite;
    if (it->second.sprite.texture) SDL_DestroyTexture(it->second.sprite.texture);
    cache_.erase(it);
  }
  ++uploads_;
  Sprite s;
  s.texture = uploadPixels(renderer_, bitmap->pixels.data(), bitmap->width, bitmap->height);
  s.size = {double(bitmap->width), double(bitmap->height)};
  s.opaque = std::all_of(bitmap->pixels.begin(), bitmap->pixels.end(),
                         [](std::uint32_t p) { return (p >> 24) == 255; });
  cache_.emplace(bitmap.get(), Entry{bitmap, s});
  return s;
}

void BitmapTextures::collect() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.owner.expired()) {
      if (it->second.sprite.texture) SDL_DestroyTexture(it->second.sprite.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace hideaway
