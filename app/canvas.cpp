/*
 * Draws a stage into a surface in memory and reads the pixels back. The constructor makes surface,
 * renderer and drawer in that order, each needing the one before, and stops at the first failure
 * with `error_` set and `drawer_` null. `draw` goes through the drawer, so it may be called only
 * when `ok()` is true.
 */
#include "app/canvas.h"

#include <algorithm>
#include <cmath>

namespace hideaway {

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    error_ = SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error_ = SDL_GetError();
    return;
  }
  drawer_ = std::make_unique<Drawer>(renderer_);
  drawer_->setSurface(surface_);
}

Canvas::~Canvas() {
  drawer_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Canvas::draw(const Stage& stage) {
  drawer_->draw(stage, placeStage(stage.book().design, width_, height_));
  SDL_RenderPresent(renderer_);
}

Frame Canvas::frame() const { return readFrame(renderer_, width_, height_); }

Frame readFrame(SDL_Renderer* renderer, int width, int height) {
  Frame f;
  f.width = width;
  f.height = height;
  f.pixels.assign(std::size_t(width) * height, 0);
  // Never more than the frame holds, whatever size the target has now.
  SDL_Rect area{0, 0, width, height};
  // Rows are packed without padding, `width` * 4 bytes each, which is how `pixels` was sized
  // above.
  SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, f.pixels.data(), width * 4);
  return f;
}

// A 768 x 1024 screen gives 1024 x 768; a side that rounds to 0 becomes 1.
void shotSize(const Stage& stage, int& width, int& height) {
  const DeviceInfo& d = const_cast<Stage&>(stage).device();
  double w = std::max(d.screen.width, d.screen.height);
  double h = std::min(d.screen.width, d.screen.height);
  width = std::max(1, int(std::lround(w)));
  height = std::max(1, int(std::lround(h)));
}

}  // namespace hideaway
