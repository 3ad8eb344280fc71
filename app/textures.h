#pragma once
// Textures the drawer shows, made once and kept: pictures rasterised from their SVG at the
// window's scale, and the bitmap cache's bitmaps, one texture per Bitmap however many nodes
// show it. Both belong to one SDL_Renderer and die with the cache.
//
// Pictures are drawn on a worker thread ahead of need (the drawer asks for the ones near the
// window) and uploaded a few per frame before they show; a texture that has been neither shown
// nor asked for over a while is freed, so memory follows the pages near the reader.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "app/raster_worker.h"
#include "runtime/runtime.h"

namespace hideaway {

// A texture, or on the software renderer an image, with the size in design units that it
// covers when drawn at its node's origin.
struct Sprite {
  SDL_Texture* texture = nullptr;      // an accelerated renderer's
  std::shared_ptr<const Image> image;  // the software renderer's
  int texelsWide = 0, texelsHigh = 0;
  Size size;
  Point at;  // the texture's top-left corner in the node's units (a text's marker hangs out)
  bool opaque = false;  // every texel fully opaque: drawn without blending
  std::shared_ptr<const Tiles> tiles;  // pictures: where they are empty, opaque or mixed
  bool ready() const { return texture || image; }
};

// The software renderer draws on the CPU: the drawer then composites images itself.
bool isSoftware(SDL_Renderer* r);
// Straight-alpha 0xAARRGGBB pixels (`pitch` words a row) as a sprite of `w` x `h` texels: a
// blended texture, or on the software renderer a premultiplied image. Not ready when SDL
// refuses.
Sprite makeSprite(SDL_Renderer* r, const std::uint32_t* pixels, int w, int h, int pitch);
// Frees the sprite's texture; the image goes with its last holder.
void releaseSprite(Sprite& s);

class PictureTextures {
 public:
  explicit PictureTextures(SDL_Renderer* r) : renderer_(r), worker_(isSoftware(r)) {}
  ~PictureTextures();
  PictureTextures(const PictureTextures&) = delete;
  PictureTextures& operator=(const PictureTextures&) = delete;

  // The picture drawn at `scale` pixels per design unit. With `wait` it is drawn now when it is
  // not ready; without, the sprite is empty until the worker has drawn it (it is then drawn
  // first), and the miss is counted as late.
  Sprite get(const Picture& picture, double scale, bool wait = true) {
    return get(RasterKey::upright(picture, scale), wait);
  }
  // The same under a turned or leaning matrix: the sprite's texels are pixels, `at` their
  // top-left corner from the picture's origin.
  Sprite get(const RasterKey& key, bool wait);
  // Asks the worker for the picture ahead of need; keeps its texture from being freed.
  void prefetch(const Picture& picture, double scale);
  // Uploads finished draws, `bytes` of pixels at most but always one; true when any was.
  bool upload(std::size_t bytes);
  // One frame more; frees what was neither shown nor asked for over the last `frames` frames,
  // and, while the pictures' pixels pass `budget` bytes, what was not shown nor asked for in
  // this frame, the longest unused first.
  void endFrame(long frames, std::size_t budget = SIZE_MAX);
  std::size_t bytes() const { return bytes_; }  // the pixels held

  std::size_t rasterised() const { return worker_.draws(); }
  std::size_t late() const { return late_; }
  std::size_t textures() const;

 private:
  using Key = RasterWorker::Key;
  struct Entry {
    Sprite sprite;
    BitmapPtr pixels;                    // drawn, not uploaded yet
    std::shared_ptr<const Image> image;  // the same, premultiplied on the worker
    long used = 0;     // the frame it was last shown or asked for
  };
  void receive();
  Sprite make(Entry& e, const Key& key);
  void adopt(RasterWorker::Done& d);

  SDL_Renderer* renderer_;
  std::map<Key, Entry> cache_;
  std::vector<RasterWorker::Done> arrived_;
  std::size_t bytes_ = 0;
  std::vector<std::pair<long, const Key*>> unused_;
  long frame_ = 0;
  std::size_t late_ = 0;
  RasterWorker worker_;  // last: stops before the textures go
};

class BitmapTextures {
 public:
  explicit BitmapTextures(SDL_Renderer* r) : renderer_(r) {}
  ~BitmapTextures();
  BitmapTextures(const BitmapTextures&) = delete;
  BitmapTextures& operator=(const BitmapTextures&) = delete;

  // The texture of `bitmap`, uploaded on first use. Keyed by the shared pixels, so a bitmap
  // that every loader of one picture shows is uploaded once.
  Sprite get(const BitmapPtr& bitmap);
  // Frees the textures of bitmaps nobody holds any more.
  void collect();
  std::size_t size() const { return cache_.size(); }
  std::size_t uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<const Bitmap> owner;  // tells a freed bitmap from a new one at its address
    Sprite sprite;
  };
  SDL_Renderer* renderer_;
  std::map<const Bitmap*, Entry> cache_;
  std::size_t uploads_ = 0;
};

}  // namespace hideaway
