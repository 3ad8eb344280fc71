#pragma once
// Textures the drawer shows, made once and kept: pictures rasterised from their SVG at the
// window's scale, and the bitmap cache's bitmaps, one texture per Bitmap however many nodes
// show it. Both belong to one SDL_Renderer and die with the cache.

#include <SDL.h>

#include <map>
#include <memory>
#include <utility>

#include "runtime/runtime.h"

namespace hideaway {

// A texture with the size, in design units, that it covers when drawn at its node's origin.
struct Sprite {
  SDL_Texture* texture = nullptr;
  Size size;
  Point at;  // the texture's top-left corner in the node's units (a text's marker hangs out)
};

// Uploads straight-alpha 0xAARRGGBB pixels as a blended texture; null when SDL refuses.
SDL_Texture* uploadPixels(SDL_Renderer* r, const std::uint32_t* pixels, int w, int h);

class PictureTextures {
 public:
  explicit PictureTextures(SDL_Renderer* r) : renderer_(r) {}
  ~PictureTextures();
  PictureTextures(const PictureTextures&) = delete;
  PictureTextures& operator=(const PictureTextures&) = delete;

  // The picture drawn at `scale` pixels per design unit; rasterised on first use only.
  Sprite get(const Picture& picture, double scale);
  std::size_t rasterised() const { return rasteriser_.draws(); }

 private:
  SDL_Renderer* renderer_;
  Rasteriser rasteriser_;  // our own, so the book's draw count stays the book's
  std::map<std::pair<const Picture*, double>, Sprite> cache_;
};

class BitmapTextures {
 public:
  explicit BitmapTextures(SDL_Renderer* r) : renderer_(r) {}
  ~BitmapTextures();
  BitmapTextures(const BitmapTextures&) = delete;
  BitmapTextures& operator=(const BitmapTextures&) = delete;

  // The texture of `bitmap`, uploaded on first use. Keyed by the shared pixels, so a bitmap
  // that every loader of one picture shows is uploaded once.
  SDL_Texture* get(const BitmapPtr& bitmap);
  // Frees the textures of bitmaps nobody holds any more.
  void collect();
  std::size_t size() const { return cache_.size(); }
  std::size_t uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<const Bitmap> owner;  // tells a freed bitmap from a new one at its address
    SDL_Texture* texture = nullptr;
  };
  SDL_Renderer* renderer_;
  std::map<const Bitmap*, Entry> cache_;
  std::size_t uploads_ = 0;
};

}  // namespace hideaway
