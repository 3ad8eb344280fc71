/*
 * Keeps what the drawer shows as sprites, in two caches that hand out copies. A picture's entry
 * goes from requested, to drawn (pixels or image held), to a ready sprite: receive and adopt bring
 * in the worker's results, and make turns them into the sprite, called by get when the picture is
 * needed or by upload ahead of that. endFrame moves the frame count on and frees entries by age
 * and by bytes. Bitmaps need no worker: their sprites are made on first use and last until collect
 * finds the bitmap gone.
 */
#include "app/textures.h"

#include <algorithm>
#include <cmath>

#include "app/pixels.h"

namespace hideaway {

bool isSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  return r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Sprite makeSprite(SDL_Renderer* r, const std::uint32_t* pixels, int w, int h, int pitch) {
  Sprite s;
  if (w <= 0 || h <= 0) return s;
  // Set before the texture exists, so a sprite whose texture SDL refused still has its texel
  // counts; ready() is what tells success.
  s.texelsWide = w, s.texelsHigh = h;
  if (isSoftware(r)) {
    s.image = premultipliedImage(pixels, w, h, pitch);
    return s;
  }
  s.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!s.texture) return s;
  SDL_UpdateTexture(s.texture, nullptr, pixels, pitch * 4);
  SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
  return s;
}

// Sprites are copied with a bare texture pointer, so a copy handed out earlier must not be drawn
// after this. Its image, being shared, would live on.
void releaseSprite(Sprite& s) {
  if (s.texture) SDL_DestroyTexture(s.texture);
  s.texture = nullptr;
  s.image.reset();
}

PictureTextures::~PictureTextures() {
  for (auto& [key, e] : cache_) releaseSprite(e.sprite);
}

void PictureTextures::adopt(RasterWorker::Done& d) {
  auto it = cache_.find(d.key);
  if (it == cache_.end() || it->second.sprite.ready()) return;  // freed meanwhile, or made
  it->second.pixels = std::move(d.pixels);
  it->second.image = std::move(d.image);
  // These three wait on a sprite that is not ready yet; make carries them over to the finished
  // one.
  it->second.sprite.at = d.at;
  it->second.sprite.opaque = d.opaque;
  it->second.sprite.tiles = std::move(d.tiles);
}

void PictureTextures::receive() {
  arrived_.clear();
  worker_.take(arrived_);
  for (RasterWorker::Done& d : arrived_) adopt(d);
  arrived_.clear();
}

// The entry must hold pixels or an image, as the pixels are dereferenced when there is no image.
// Either is given up here, so a sprite that did not become ready has to be drawn by the worker
// again.
Sprite PictureTextures::make(Entry& e, const Key& key) {
  Sprite made;
  int width = 0, height = 0;
  if (e.image) {
    made.image = std::move(e.image);
    width = made.texelsWide = made.image->width;
    height = made.texelsHigh = made.image->height;
  } else {
    const Bitmap& b = *e.pixels;
    made = makeSprite(renderer_, b.pixels.data(), b.width, b.height, b.width);
    width = b.width, height = b.height;
  }
  made.opaque = e.sprite.opaque;
  made.tiles = std::move(e.sprite.tiles);
  made.at = e.sprite.at;
  // The raster is rounded up to whole pixels; drawing it at that size keeps it unstretched.
  // A turned one is drawn in pixels.
  double scale = key.isUpright() ? key.a : 1;
  // At scale 2, a raster 21 pixels wide covers 10.5 units.
  made.size = {width / scale, height / scale};
  e.sprite = std::move(made);
  e.pixels.reset();
  return e.sprite;
}

Sprite PictureTextures::get(const RasterKey& key, bool wait) {
  // The entry has to be there before receive or adopt runs, since adopt drops a result that has no
  // entry. The reference stays good through both, as neither adds to or erases from the map.
  Entry& e = cache_[key];
  e.used = frame_;
  if (e.sprite.ready()) return e.sprite;
  if (!e.pixels && !e.image) receive();
  if (e.pixels || e.image) return make(e, key);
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
  Key key = RasterKey::upright(picture, scale);
  auto [it, added] = cache_.try_emplace(key);
  it->second.used = frame_;
  // Only a new entry is requested; for one already there, the call just renews its age.
  if (added) worker_.request(key);
}

bool PictureTextures::upload(std::size_t bytes) {
  receive();
  std::size_t sent = 0;
  bool any = false;
  for (auto& [key, e] : cache_) {
    if ((!e.pixels && !e.image) || e.sprite.ready()) continue;
    // A premultiplied image is handed over as it is; pixels are uploaded.
    std::size_t size = e.pixels ? e.pixels->bytes() : 0;
    // A draw that does not fit is passed over, not waited for: with 100 bytes allowed and draws of
    // 80, 40 and 20, the first and last go now and the 40 stays for a later call. The first goes
    // whatever its size.
    if (any && sent + size > bytes) continue;
    sent += size;
    make(e, key);
    any = true;
  }
  return any;
}

namespace {
std::size_t bytesOf(const Sprite& s) {
  if (s.image) return s.image->pixels.size() * 4;
  return std::size_t(s.texelsWide) * s.texelsHigh * 4;
}
}  // namespace

void PictureTextures::endFrame(long frames, std::size_t budget) {
  // Counting first makes an entry used in the frame just ended one frame old. With `frames` 3, an
  // entry used in frame 7 is kept when the count reaches 10 and freed at 11.
  ++frame_;
  bytes_ = 0;
  unused_.clear();
  for (auto it = cache_.begin(); it != cache_.end();) {
    Entry& e = it->second;
    if (frame_ - e.used <= frames) {
      std::size_t n = bytesOf(e.sprite) + (e.image ? e.image->pixels.size() * 4 : 0) +
                      (e.pixels ? e.pixels->bytes() : 0);
      bytes_ += n;
      // Entries used in the frame just ended are no candidates, so the total can stay over the
      // budget. The key pointers hold because erasing from a map leaves its other entries where
      // they are.
      if (e.used < frame_ - 1 && n > 0) unused_.push_back({e.used, &it->first});
      ++it;
      continue;
    }
    // A draw still on the worker arrives for no entry and is dropped.
    releaseSprite(e.sprite);
    it = cache_.erase(it);
  }
  if (bytes_ <= budget) return;
  std::sort(unused_.begin(), unused_.end());
  for (const auto& [used, key] : unused_) {
    if (bytes_ <= budget) break;
    auto it = cache_.find(*key);
    Entry& e = it->second;
    // The same sum as was added above, so bytes_ ends as the total of what remains.
    bytes_ -= bytesOf(e.sprite) + (e.image ? e.image->pixels.size() * 4 : 0) +
              (e.pixels ? e.pixels->bytes() : 0);
    releaseSprite(e.sprite);
    cache_.erase(it);
  }
}

std::size_t PictureTextures::textures() const {
  return std::size_t(std::count_if(cache_.begin(), cache_.end(),
                                   [](const auto& kv) { return kv.second.sprite.ready(); }));
}

BitmapTextures::~BitmapTextures() {
  for (auto& [key, e] : cache_) releaseSprite(e.sprite);
}

Sprite BitmapTextures::get(const BitmapPtr& bitmap) {
  if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0 ||
      bitmap->pixels.size() < std::size_t(bitmap->width) * bitmap->height)
    return {};
  auto it = cache_.find(bitmap.get());
  if (it != cache_.end()) {
    // A new bitmap can get the address of a freed one. The old entry's owner then locks to null,
    // which differs from `bitmap`, and the stale sprite is replaced.
    if (it->second.owner.lock() == bitmap) return it->second.sprite;
    releaseSprite(it->second.sprite);
    cache_.erase(it);
  }
  ++uploads_;
  Sprite s = makeSprite(renderer_, bitmap->pixels.data(), bitmap->width, bitmap->height,
                        bitmap->width);
  s.size = {double(bitmap->width), double(bitmap->height)};
  s.opaque = std::all_of(bitmap->pixels.begin(), bitmap->pixels.end(),
                         [](std::uint32_t p) { return (p >> 24) == 255; });
  cache_.emplace(bitmap.get(), Entry{bitmap, s});
  return s;
}

void BitmapTextures::collect() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.owner.expired()) {
      releaseSprite(it->second.sprite);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace hideaway
