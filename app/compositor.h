#pragma once
// The software renderer's frames, done by the drawer itself: the frame's list of draws
// composited on the CPU in premultiplied pixels. SDL's software renderer blends a texel in
// several nanoseconds and draws turned quads as slow triangles; these loops leave out a
// picture's clear runs, copy its opaque ones as they are and blend the rest four pixels at a
// time (app/alpha_runs.h, app/pixel_rows.h), and fill a turned quad row by row.
//
// It does what SDL's renderers do with the same list: copies of texels to whole pixels (1:1,
// stretched, mirrored; smoothed or not), turned quads of an image or a colour, rectangles, and
// masks (the content's layer times the mask's alpha, over what lies under it). The frame is
// done a band of rows at a time, every draw in turn, so that the band's pixels stay in the
// processor's cache while the layers of a page are blended onto them, and the bands are shared
// out among a few threads (the frame's pixels are the same however many there are). Within a
// band, what later opaque copies and rectangles hide is not drawn: the page's backdrops under
// furniture and walls cost nothing where they do not show.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "app/damage.h"
#include "app/draw_command.h"

namespace hideaway {

// Pixels to draw on: 0xAARRGGBB words, `pitch` words a row; draws touch only the rows from
// `top` to `bottom` and the columns from `left` to `right`.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
  int top = 0, bottom = 0, left = 0, right = 0;
  std::uint32_t* row(int y) const { return pixels + std::size_t(y) * pitch; }
};

class Compositor {
 public:
  // How copies are done: Fast skips a picture's clear runs, copies its opaque ones and blends
  // the rest a few pixels at a time; PixelByPixel samples and puts every pixel on its own, the
  // plain rule that Fast must match pixel for pixel (tests compare the two).
  enum class Copies { Fast, PixelByPixel };

  // `threads` drawing together, the caller's included; 0: as many as the processor has, up to
  // four.
  explicit Compositor(int threads = 0, Copies copies = Copies::Fast);
  ~Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  // Clears `target` to opaque black and does the draws on it, within `only` where that is not
  // empty (the rest keeps its pixels). Copies and turned quads draw their `image`; one without
  // is skipped.
  void run(const std::vector<DrawCommand>& list, PixelTarget target, PixelBox only = {});
  // The pixels the last run put (the clear's and every draw's, where they were not hidden):
  // the frame's work.
  std::uint64_t pixelsPut() const { return pixels_; }
  // Of those, the pixels of copies and turned pictures: one texel read for each.
  std::uint64_t texelsRead() const { return texels_; }

 private:
  // Layers of one level of masking, grown as needed and kept between frames.
  struct Layer {
    std::vector<std::uint32_t> content, mask;
  };
  // An opaque draw on the target: its index in the list and its pixels in the band.
  struct Cover {
    int index, x0, x1, y0, y1;
  };
  // Where a pixel's centre falls along a row or a column of texels: the texel before it, the
  // one after, and the after's weight in 256ths (0 unsmoothed).
  struct Column {
    int first, next;
    std::uint32_t weight;
  };
  // One drawing thread's own layers, and what it knows of the band it draws.
  struct Hand {
    std::vector<Layer> layers;
    std::vector<int> coveredFrom;     // per cell of the band: hidden under draws from this index
    std::vector<std::uint32_t> rows;  // per cell: the rows covered so far
    std::vector<Cover> covers;
    std::vector<int> groupEnd;        // masked groups on the target: begin and end, in pairs
    std::vector<Column> columns;      // a stretched copy's, in the band
    std::uint64_t pixels = 0, texels = 0;
  };

  void work(Hand& hand);
  void cover(Hand& hand, const PixelTarget& target);
  void band(Hand& hand, const PixelTarget& target);

  // Each draw's pixels put.
  std::uint64_t draw(const DrawCommand& c, const PixelTarget& t, Hand& hand) const;
  std::uint64_t copy(const DrawCommand& c, const PixelTarget& t, Hand& hand) const;
  static void copyEachPixel(const DrawCommand& c, const PixelTarget& t, int x0, int x1, int y0,
                            int y1);
  static Column columnOf(double u, int texels, bool smooth);
  static std::uint64_t quad(const DrawCommand& c, const PixelTarget& t);
  static std::uint64_t rectangle(const DrawCommand& c, const PixelTarget& t);
  static void composite(const Layer& l, const PixelTarget& layer, const int area[4],
                        const PixelTarget& under);

  // The frame in progress, and the next band to draw.
  const std::vector<DrawCommand>* list_ = nullptr;
  PixelTarget target_;
  std::atomic<int> nextBand_{0};
  int firstBand_ = 0, bands_ = 0;
  std::uint64_t pixels_ = 0, texels_ = 0;
  const Copies copies_;

  std::mutex mutex_;
  std::condition_variable start_, done_;
  long frame_ = 0;     // frames begun; a helper draws each once at most
  bool open_ = false;  // helpers may still join the frame
  int joined_ = 0;     // helpers drawing the frame
  bool stop_ = false;
  std::vector<Hand> hands_;  // the caller's first
  std::vector<std::thread> helpers_;
};

}  // namespace hideaway
