#pragma once
// A canvas in memory: the software renderer drawing into a surface, with no window and no
// display. The runner's "shot", the tour, tests and benchmarks draw with it, through the same
// Drawer as the window.

#include <SDL.h>

#include <memory>
#include <string>

#include "app/drawer.h"
#include "app/png.h"
#include "app/view.h"

namespace hideaway {

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // False when SDL could not make the surface or the renderer; `error()` says why.
  bool ok() const { return drawer_ != nullptr; }
  const std::string& error() const { return error_; }

  // Draws the stage placed as a window of this size would place it.
  void draw(const Stage& stage);
  Frame frame() const;
  int width() const { return width_; }
  int height() const { return height_; }
  Drawer& drawer() { return *drawer_; }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Drawer> drawer_;
  std::string error_;
};

// The frame a renderer shows now (before it is presented), read back as pixels.
Frame readFrame(SDL_Renderer* renderer, int width, int height);

// A stage's device screen, turned landscape: the size of its shots.
void shotSize(const Stage& stage, int& width, int& height);

}  // namespace hideaway
