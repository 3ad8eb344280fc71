#pragma once
// The drawer: one frame of the stage's clip tree onto an SDL_Renderer. It knows node kinds,
// never a class of the book.
//
// Every node is a quad (two triangles through SDL_RenderGeometry) under its full affine
// transform, with alpha multiplied down the tree; hidden clips and mask clips are skipped.
// A masked clip is drawn into a target texture, its mask into another, and the two are combined
// on the CPU (the content's alpha times the mask's), then shown as one texture: that works the
// same on the software renderer, which has no blend mode for it, as on accelerated ones.
// Render quality High draws textures smoothed (linear), Low unsmoothed (nearest).

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "app/text.h"
#include "app/textures.h"
#include "app/view.h"
#include "runtime/runtime.h"

namespace hideaway {

class Drawer {
 public:
  explicit Drawer(SDL_Renderer* renderer);
  ~Drawer();
  Drawer(const Drawer&) = delete;
  Drawer& operator=(const Drawer&) = delete;

  // Clears the renderer's target to black and draws the whole tree placed by `view`.
  void draw(const Stage& stage, const View& view);

  SDL_Renderer* renderer() const { return renderer_; }
  const PictureTextures& pictures() const { return pictures_; }
  const BitmapTextures& bitmaps() const { return bitmaps_; }
  int quadsDrawn() const { return quads_; }  // of the last frame, after culling

 private:
  // Target textures of one level of masking, grown as needed and kept between frames.
  struct Layer {
    SDL_Texture* content = nullptr;
    SDL_Texture* mask = nullptr;
    SDL_Texture* composite = nullptr;
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels, maskPixels;
  };

  void node(const Clip& c, const Affine& parentWorld, double alpha, bool asMask);
  void leaf(const Clip& c, const Affine& world, double alpha);
  void masked(const Clip& c, const Affine& world, double alpha);
  void quad(SDL_Texture* texture, Size size, const Affine& world, double alpha);
  void fill(Size size, unsigned rgba, const Affine& world, double alpha);
  bool visibleOnTarget(Size size, const Affine& world) const;
  Layer* layer(int depth, int w, int h);

  SDL_Renderer* renderer_;
  PictureTextures pictures_;
  BitmapTextures bitmaps_;
  TextTextures texts_;
  std::vector<Layer> layers_;

  // The frame in progress.
  const Stage* stage_ = nullptr;
  View view_;
  Affine base_;           // stage coordinates to the current target's pixels
  Rect target_;           // the current target's pixels, for culling
  int depth_ = 0;         // masks being drawn inside one another
  SDL_ScaleMode smoothing_ = SDL_ScaleModeLinear;
  int quads_ = 0;
};

}  // namespace hideaway
