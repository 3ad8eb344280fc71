#pragma once
// The drawer: one frame of the stage's clip tree onto an SDL_Renderer. It knows node kinds,
// never a class of the book.
//
// A frame is first written down as a list of draws, then done: a frame whose list is the last
// one's need not be drawn again (the window then shows what it shows). Every node is a quad
// under its full affine transform, with alpha multiplied down the tree; hidden clips and mask
// clips are skipped. Axis-aligned quads, nearly all, are copies of the texels that land on the
// target, on whole pixels; opaque pictures are copied without blending; a turned picture that
// stands still is rasterised under its matrix and copied too. A masked clip is drawn into a
// layer, its mask into another, and the content's alpha is cut by the mask's. Render quality
// High draws textures smoothed (linear), Low unsmoothed (nearest).
//
// On the software renderer the list is composited here (app/compositor.h), and only where it
// differs from the last one drawn on the same pixels (app/damage.h); accelerated renderers get
// it through SDL, masks through target textures read back and combined on the CPU.
//
// Pictures, and the bitmaps the book drew from pictures, show the picture rasterised at the
// window's scale. In the window, those near it (a window and a half to each side) are
// rasterised on a worker thread before they show, and a frame never waits for one (it shows a
// frame or so late); complete frames (shots, the tour, tests) rasterise what they show at once.
// The book must outlive a real-time drawer.
//
// Positions can be drawn between ticks: what the last tick moved is placed `between` of the way
// from where the tick before left it, for drawing only; what an event moved since the tick
// stands where it is.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/compositor.h"
#include "app/draw_command.h"
#include "app/text.h"
#include "app/textures.h"
#include "app/tick_motion.h"
#include "app/tree_walk.h"
#include "app/view.h"
#include "runtime/runtime.h"

namespace hideaway {

class Drawer : private TreeWalk {
 public:
  explicit Drawer(SDL_Renderer* renderer);
  ~Drawer();
  Drawer(const Drawer&) = delete;
  Drawer& operator=(const Drawer&) = delete;

  // The window's frames: no waiting for pictures.
  void setRealTime(bool on) { realTime_ = on; }
  // On the software renderer, frames are composited straight into the surface it draws on
  // (a canvas's, or the window's own: ARGB8888 or RGB888).
  // `area`, where the view's pixels start and end in it: all of it unless given.
  void setSurface(SDL_Surface* surface, SDL_Rect area = {0, 0, -1, -1}) {
    surface_ = surface;
    area_ = area;
  }

  // Clears the renderer's target to black and draws the whole tree placed by `view`, with
  // positions `between` the last two ticks (1: as they stand). With `skipSame`, a frame that
  // would be the last one drawn again is not drawn, and false comes back.
  bool draw(const Stage& stage, const View& view, double between = 1, bool skipSame = false);
  // The next frame is drawn whole, not only where it differs from the last (the pixels were
  // changed elsewhere; benchmarks of a whole frame).
  void redrawWhole() { drawnOn_ = nullptr; }
  // Uploads pictures rasterised ahead, about a frame's share; after the frame is shown.
  void uploadAhead();

  SDL_Renderer* renderer() const { return renderer_; }
  const PictureTextures& pictures() const { return pictures_; }
  const BitmapTextures& bitmaps() const { return bitmaps_; }
  int quadsDrawn() const { return quads_; }  // of the last frame, after culling
  // The pixels the software renderer's last frame put (app/compositor.h): its work.
  std::uint64_t pixelsPut() const { return compositor_.pixelsPut(); }
  std::uint64_t texelsRead() const { return compositor_.texelsRead(); }  // of those, copies' and turned pictures'
  bool missing() const { return missing_; }  // the last frame lacked a picture not ready yet
  // Where the last frame drawn changed the target's pixels (all of it on a renderer that
  // draws every frame whole), and whether it was drawn straight into the surface.
  PixelBox changed() const { return changed_; }
  bool drewOnSurface() const { return drewOnSurface_; }

 private:
  using Command = DrawCommand;
  // Target textures of one level of masking, grown as needed and kept between frames.
  struct Layer {
    SDL_Texture* content = nullptr;
    SDL_Texture* mask = nullptr;
    SDL_Texture* composite = nullptr;
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels, maskPixels;
  };
  // A turned picture's matrix, and since when (tick and frame) it has stood still.
  struct Turn {
    long tick = -1;  // the last tick it was drawn at
    double turn[4] = {};
    long turnTick = 0, turnFrame = 0;
  };

  void leaf(const Clip& c, const Affine& world, double alpha) override;
  void masked(const Clip& c, const Affine& world, double alpha) override;
  bool walksAhead() const override;
  void nearPicture(const Picture& p, Size size, const Affine& world) override;
  void picture(const Clip& c, const Picture& p, double units, const Affine& world, double alpha);
  bool turnedStill(const Clip& c, const Affine& world);
  void quad(const Sprite& s, Size size, const Affine& world, double alpha);
  void tiled(Command c, const Tiles& tiles, int u, int v, int w, int h, int x, int y);
  void fill(Size size, unsigned rgba, const Affine& world, double alpha);
  bool sprite(const Picture& p, Sprite& out);
  bool visibleOnTarget(Size size, const Affine& world) const;
  bool nearWindow(Size size, const Affine& world) const;
  Affine matrixOf(const Clip& c);
  Affine worldOf(const Clip& c);
  void replay();
  void replaySoftware();
  void composite(Layer& l, const int area[4]);
  Layer* layer(int depth, int w, int h);

  SDL_Renderer* renderer_;
  bool software_;  // frames composited here, not by SDL
  Compositor compositor_;
  SDL_Texture* frame_ = nullptr;  // the window's frame, on the software renderer
  int frameWidth_ = 0, frameHeight_ = 0;
  std::vector<std::uint32_t> framePixels_;  // what it shows
  const std::uint32_t* drawnOn_ = nullptr;   // the pixels `last_` was drawn on
  int drawnWidth_ = 0, drawnHeight_ = 0;
  SDL_Surface* surface_ = nullptr;  // a canvas's or a window's own pixels, drawn on directly
  SDL_Rect area_{0, 0, -1, -1};
  PictureTextures pictures_;
  BitmapTextures bitmaps_;
  TextTextures texts_;
  std::vector<Layer> layers_;
  std::vector<Command> list_, last_;
  std::unordered_map<std::uint64_t, Turn> turns_;
  bool realTime_ = false;

  // The frame in progress.
  View view_;
  Affine base_;           // stage coordinates to the current target's pixels
  Rect target_;           // the current target's pixels, for culling
  int depth_ = 0;         // masks being drawn inside one another
  SDL_ScaleMode smoothing_ = SDL_ScaleModeLinear;
  long tick_ = 0;
  long frames_ = 0;
  int quads_ = 0;
  bool missing_ = false;
  PixelBox changed_;
  bool drewOnSurface_ = false;
};

}  // namespace hideaway
