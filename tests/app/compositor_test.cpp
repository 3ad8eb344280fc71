// The drawer's own compositing against SDL's software renderer doing the same draws, and its
// masks and bands: the frame must not depend on how many threads drew it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/compositor.h"
#include "app/pixels.h"

namespace hideaway::test {
namespace {

constexpr int kW = 96, kH = 80;

// Straight-alpha texels with gentle gradients, so that smoothing and sampling rules differ by
// little: red across, green down, alpha in steps across (clear, faint, half, opaque) or even.
std::vector<std::uint32_t> pattern(int w, int h, bool stepped) {
  static constexpr std::uint32_t kSteps[4] = {0, 60, 128, 255};
  std::vector<std::uint32_t> px(std::size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t a = stepped ? kSteps[x * 4 / w] : 200;
      px[std::size_t(y) * w + x] = (a << 24) | ((100 + x) << 16) | ((60 + 2 * y) << 8) | 90;
    }
  return px;
}

struct Reference {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Reference() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  std::uint32_t at(int x, int y) const {
    return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
  }
};

// Pixels whose channels differ by more than `tolerance`.
int differing(const std::vector<std::uint32_t>& ours, const Reference& ref, int tolerance) {
  int n = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      for (int shift : {0, 8, 16})
        if (std::abs(int((ours[y * kW + x] >> shift) & 255) - int((ref.at(x, y) >> shift) & 255)) > tolerance) {
          ++n;
          break;
        }
  return n;
}

std::vector<std::uint32_t> composite(const std::vector<DrawCommand>& list, int threads) {
  std::vector<std::uint32_t> px(std::size_t(kW) * kH, 0x12345678u);
  Compositor c(threads);
  c.run(list, {px.data(), kW, kH, kW});
  return px;
}

void setCorners(DrawCommand& c, std::initializer_list<float> xy) {
  std::copy(xy.begin(), xy.end(), c.xy);
  float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
  std::copy(uv, uv + 8, c.uv);
}

TEST(Compositor, DoesEachDrawAsSdlsSoftwareRendererDoes) {
  const int tw = 40, th = 30;
  const std::vector<std::uint32_t> stepped = pattern(tw, th, true), even = pattern(tw, th, false);
  std::shared_ptr<const Image> steppedImage = premultipliedImage(stepped.data(), tw, th, tw);
  std::shared_ptr<const Image> evenImage = premultipliedImage(even.data(), tw, th, tw);
  struct Case {
    std::string name;
    DrawCommand command;
    int tolerance;  // per channel
    int edge;       // pixels allowed to differ along a turned quad's edges
    bool evenAlpha = false;  // a turned quad samples texels a little elsewhere: no alpha steps
  };
  auto copy = [](int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) {
    DrawCommand c;
    int src[4] = {sx, sy, sw, sh}, dst[4] = {dx, dy, dw, dh};
    std::copy(src, src + 4, c.rect);
    std::copy(dst, dst + 4, c.dst);
    return c;
  };
  std::vector<Case> cases;
  cases.push_back({"blended", copy(0, 0, tw, th, 10, 12, tw, th), 2, 0});
  DrawCommand opaque = copy(30, 0, 10, th, 5, 5, 10, th);
  opaque.blend = SDL_BLENDMODE_NONE;
  cases.push_back({"opaque texels copied", opaque, 0, 0});
  DrawCommand faded = copy(0, 0, tw, th, 50, 40, tw, th);
  faded.a = 128;
  cases.push_back({"faded", faded, 2, 0});
  cases.push_back({"over the window's edges", copy(0, 0, tw, th, -15, -10, tw, th), 2, 0});
  DrawCommand nearest = copy(0, 0, tw, th, 4, 4, 2 * tw, 2 * th);
  nearest.smoothing = SDL_ScaleModeNearest;
  cases.push_back({"stretched, unsmoothed", nearest, 2, 0});
  DrawCommand mirrored = copy(0, 0, tw, th, 20, 20, tw, th);
  mirrored.flip = SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
  cases.push_back({"mirrored", mirrored, 2, 0});
  DrawCommand rect;
  rect.kind = DrawCommand::FillRect;
  rect.r = 200, rect.g = 40, rect.b = 10, rect.a = 100;
  int box[4] = {-5, 30, 70, 20};
  std::copy(box, box + 4, rect.dst);
  cases.push_back({"translucent rectangle", rect, 2, 0});
  rect.a = 255;
  cases.push_back({"opaque rectangle", rect, 0, 0});
  DrawCommand fill;
  fill.kind = DrawCommand::Fill;
  fill.r = 20, fill.g = 220, fill.b = 90, fill.a = 180;
  setCorners(fill, {40, 5, 80, 25, 60, 65, 20, 45});
  cases.push_back({"turned colour", fill, 2, 40});
  DrawCommand turned;
  turned.kind = DrawCommand::Geometry;
  turned.smoothing = SDL_ScaleModeNearest;
  setCorners(turned, {30, 2, 70, 22, 55, 52, 15, 32});
  cases.push_back({"turned picture", turned, 3, 40, true});

  for (Case& c : cases) {
    Reference ref;
    ASSERT_TRUE(ref.renderer) << SDL_GetError();
    SDL_Texture* t = SDL_CreateTexture(ref.renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, tw, th);
    SDL_UpdateTexture(t, nullptr, (c.evenAlpha ? even : stepped).data(), tw * 4);
    SDL_SetRenderDrawColor(ref.renderer, 0, 0, 0, 255);
    SDL_RenderClear(ref.renderer);
    const DrawCommand& d = c.command;
    SDL_SetTextureBlendMode(t, d.blend);
    SDL_SetTextureScaleMode(t, d.smoothing);
    SDL_SetTextureAlphaMod(t, d.a);
    SDL_Rect src{d.rect[0], d.rect[1], d.rect[2], d.rect[3]}, dst{d.dst[0], d.dst[1], d.dst[2], d.dst[3]};
    if (d.kind == DrawCommand::Copy) {
      SDL_RenderCopyEx(ref.renderer, t, &src, &dst, 0, nullptr, SDL_RendererFlip(d.flip));
    } else if (d.kind == DrawCommand::FillRect) {
      SDL_SetRenderDrawBlendMode(ref.renderer, d.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(ref.renderer, d.r, d.g, d.b, d.a);
      SDL_RenderFillRect(ref.renderer, &dst);
    } else {
      static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
      SDL_Vertex v[4];
      SDL_Color colour{d.r, d.g, d.b, d.a};
      for (int i = 0; i < 4; ++i) v[i] = {{d.xy[2 * i], d.xy[2 * i + 1]}, colour, {d.uv[2 * i], d.uv[2 * i + 1]}};
      SDL_SetRenderDrawBlendMode(ref.renderer, SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(ref.renderer, d.kind == DrawCommand::Geometry ? t : nullptr, v, 4, kIndices, 6);
    }
    SDL_RenderPresent(ref.renderer);
    SDL_DestroyTexture(t);

    c.command.image = (c.evenAlpha ? evenImage : steppedImage).get();
    std::vector<std::uint32_t> ours = composite({c.command}, 1);
    EXPECT_LE(differing(ours, ref, c.tolerance), c.edge) << c.name;
    EXPECT_EQ(ours, composite({c.command}, 3)) << c.name << ": the frame depends on the threads";
  }
}

// root's colour, then a masked group over two bands of rows: inside it a nested masked group.
TEST(Compositor, MasksCutTheirContentAcrossBandsAndThreads) {
  auto fillRect = [](int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    DrawCommand c;
    c.kind = DrawCommand::FillRect;
    c.r = r, c.g = g, c.b = b, c.a = 255;
    int dst[4] = {x, y, w, h};
    std::copy(dst, dst + 4, c.dst);
    return c;
  };
  auto mark = [](DrawCommand::Kind k, int depth, int x, int y, int w, int h) {
    DrawCommand c;
    c.kind = k;
    c.depth = depth;
    int area[4] = {x, y, w, h};
    std::copy(area, area + 4, c.rect);
    return c;
  };
  // The outer layer covers x 10..70, y 20..70 (crossing the rows at 32 and 64); its mask is its
  // left half. The inner layer, in the outer's units, covers 30..50 x 0..30; its mask its top
  // half.
  std::vector<DrawCommand> list = {
      fillRect(0, 0, kW, kH, 0, 0, 255),
      mark(DrawCommand::MaskBegin, 0, 10, 20, 60, 50),
      fillRect(0, 0, 60, 50, 255, 0, 0),
      mark(DrawCommand::MaskBegin, 1, 20, 0, 30, 30),
      fillRect(0, 0, 30, 30, 0, 255, 0),
      mark(DrawCommand::MaskShape, 1, 20, 0, 30, 30),
      fillRect(0, 0, 30, 15, 0, 0, 0),
      mark(DrawCommand::MaskEnd, 1, 20, 0, 30, 30),
      mark(DrawCommand::MaskShape, 0, 10, 20, 60, 50),
      fillRect(0, 0, 30, 50, 255, 255, 255),
      mark(DrawCommand::MaskEnd, 0, 10, 20, 60, 50),
  };
  std::vector<std::uint32_t> one = composite(list, 1);
  EXPECT_EQ(one, composite(list, 4));
  struct Probe {
    int x, y;
    std::uint32_t colour;
    const char* where;
  };
  for (const Probe& p : std::initializer_list<Probe>{
           {5, 40, 0xff0000ffu, "outside the outer layer"},
           {15, 25, 0xffff0000u, "inside the outer mask"},
           {15, 66, 0xffff0000u, "inside the outer mask, two bands down"},
           {50, 40, 0xff0000ffu, "outside the outer mask"},
           {35, 25, 0xff00ff00u, "inside both masks"},
           {35, 40, 0xffff0000u, "below the inner mask"},
       })
    EXPECT_EQ(one[std::size_t(p.y) * kW + p.x], p.colour) << p.where;
}

// Layers where opaque draws hide parts of earlier ones, across bands and cells: a backdrop, a
// blended picture, a masked group and opaque pieces over them that straddle the rows at 32 and
// the columns at 32, then a blended picture on top. What is hidden is left out, and the frame
// is what SDL's software renderer makes of the same draws, every one of them done.
TEST(Compositor, LeavesOutWhatLaterOpaqueDrawsHideAndDrawsTheSameFrame) {
  const int tw = 40, th = 30;
  const std::vector<std::uint32_t> stepped = pattern(tw, th, true);
  std::shared_ptr<const Image> image = premultipliedImage(stepped.data(), tw, th, tw);
  auto copy = [&](int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh, bool opaque) {
    DrawCommand c;
    int src[4] = {sx, sy, sw, sh}, dst[4] = {dx, dy, dw, dh};
    std::copy(src, src + 4, c.rect);
    std::copy(dst, dst + 4, c.dst);
    c.image = image.get();
    c.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    return c;
  };
  auto rect = [](int x, int y, int w, int h, std::uint8_t a) {
    DrawCommand c;
    c.kind = DrawCommand::FillRect;
    c.r = 30, c.g = 140, c.b = 200, c.a = a;
    int dst[4] = {x, y, w, h};
    std::copy(dst, dst + 4, c.dst);
    return c;
  };
  std::vector<DrawCommand> list = {
      rect(0, 0, kW, kH, 255),                              // the backdrop, hidden in part
      copy(0, 0, tw, th, 3, 3, tw, th, false),              // blended, partly under the cover
      rect(5, 20, 70, 30, 120),                             // translucent, partly under it
      copy(30, 0, 10, th, 0, 10, 2 * kW / 2, 2 * th, true), // opaque, stretched: y 10..70
      rect(40, 0, 50, 40, 255),                             // opaque, across the band at 32
      copy(0, 0, tw, th, 50, 45, tw, th, false),            // blended on top
  };
  Reference ref;
  ASSERT_TRUE(ref.renderer) << SDL_GetError();
  SDL_Texture* t = SDL_CreateTexture(ref.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
  SDL_UpdateTexture(t, nullptr, stepped.data(), tw * 4);
  SDL_SetRenderDrawColor(ref.renderer, 0, 0, 0, 255);
  SDL_RenderClear(ref.renderer);
  std::uint64_t everyPixel = std::uint64_t(kW) * kH;  // the clear
  for (const DrawCommand& d : list) {
    SDL_Rect src{d.rect[0], d.rect[1], d.rect[2], d.rect[3]}, dst{d.dst[0], d.dst[1], d.dst[2], d.dst[3]};
    SDL_Rect all{0, 0, kW, kH}, shown{};
    if (SDL_IntersectRect(&dst, &all, &shown)) everyPixel += std::uint64_t(shown.w) * shown.h;
    if (d.kind == DrawCommand::Copy) {
      SDL_SetTextureBlendMode(t, d.blend);
      SDL_SetTextureScaleMode(t, d.smoothing);
      SDL_RenderCopy(ref.renderer, t, &src, &dst);
    } else {
      SDL_SetRenderDrawBlendMode(ref.renderer, d.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(ref.renderer, d.r, d.g, d.b, d.a);
      SDL_RenderFillRect(ref.renderer, &dst);
    }
  }
  SDL_RenderPresent(ref.renderer);
  SDL_DestroyTexture(t);

  std::vector<std::uint32_t> px(std::size_t(kW) * kH, 0x12345678u);
  Compositor one(1);
  one.run(list, {px.data(), kW, kH, kW});
  EXPECT_LE(differing(px, ref, 3), 0);
  EXPECT_LT(one.pixelsPut(), everyPixel * 3 / 4) << "the hidden parts were drawn";
  EXPECT_EQ(px, composite(list, 4)) << "the frame depends on the threads";

  // A masked group wholly under a later opaque rectangle is left out; one partly under it
  // shows where it is not covered.
  auto mark = [](DrawCommand::Kind k, int x, int y, int w, int h) {
    DrawCommand c;
    c.kind = k;
    int area[4] = {x, y, w, h};
    std::copy(area, area + 4, c.rect);
    return c;
  };
  DrawCommand red = rect(0, 0, 30, 30, 255);
  red.r = 255, red.g = 0, red.b = 0;
  std::vector<DrawCommand> groups = {
      mark(DrawCommand::MaskBegin, 0, 0, 30, 30), red, mark(DrawCommand::MaskShape, 0, 0, 30, 30),
      rect(0, 0, 30, 30, 255), mark(DrawCommand::MaskEnd, 0, 0, 30, 30),
      mark(DrawCommand::MaskBegin, 50, 0, 30, 30), red, mark(DrawCommand::MaskShape, 50, 0, 30, 30),
      rect(0, 0, 30, 30, 255), mark(DrawCommand::MaskEnd, 50, 0, 30, 30),
      rect(0, 0, 64, 32, 255),
  };
  std::vector<std::uint32_t> g = composite(groups, 1);
  EXPECT_EQ(g[std::size_t(10) * kW + 10], 0xff1e8cc8u) << "under the cover";
  EXPECT_EQ(g[std::size_t(10) * kW + 70], 0xffff0000u) << "the second group beyond the cover";
  EXPECT_EQ(g[std::size_t(10) * kW + 60], 0xff1e8cc8u) << "the second group under the cover";
  EXPECT_EQ(g, composite(groups, 4));
}

// A picture of 45 x 21 texels with all that the fast copies tell apart: long clear and opaque
// stretches, short ones among edge pixels, an alpha ramp, rows that differ.
std::shared_ptr<const Image> runsPicture() {
  const int w = 45, h = 21;
  std::vector<std::uint32_t> px(std::size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t a = 255;
      if (x < 10 || (x >= 18 && x < 21 && y % 3 == 0) || (x >= 36 && y % 2 == 1)) a = 0;
      else if (x < 13) a = 40 + 60 * (x - 10);
      else if (x >= 28 && x < 36) a = std::uint32_t(x * 7 + y * 11) % 256;
      px[std::size_t(y) * w + x] = (a << 24) | (std::uint32_t(20 + 5 * x) << 16) |
                                   (std::uint32_t(200 - 9 * y) << 8) | std::uint32_t(7 * (x + y) % 256);
    }
  return premultipliedImage(px.data(), w, h, w);
}

// Every fast path of a copy (runs skipped, copied or blended; rows mirrored; columns worked out
// once) against the same copy done pixel by pixel, over a backdrop that varies, with its edges
// clipped by the target, by the area drawn and by a later opaque rectangle that hides a part.
TEST(Compositor, FastCopiesPutThePixelsThatCopiesPixelByPixelPut) {
  std::shared_ptr<const Image> picture = runsPicture();
  Image unmapped = *picture;  // the same pixels with no runs found: blended throughout
  unmapped.runs = {};
  std::vector<std::uint32_t> back(std::size_t(kW) * kH);
  for (int i = 0; i < kW * kH; ++i) back[i] = 0xff000000u | std::uint32_t(i * 2654435761u >> 8);
  std::shared_ptr<const Image> backdrop = premultipliedImage(back.data(), kW, kH, kW);
  struct Case {
    const char* name;
    int src[4], dst[4];
    Uint8 a = 255;
    int flip = SDL_FLIP_NONE;
    SDL_ScaleMode smoothing = SDL_ScaleModeLinear;
    bool opaque = false;
    const Image* image = nullptr;  // the picture unless given
  };
  const Case cases[] = {
      {"a texel per pixel", {0, 0, 45, 21}, {7, 5, 45, 21}},
      {"over the top and left edges", {0, 0, 45, 21}, {-13, -4, 45, 21}},
      {"over the bottom and right edges", {0, 0, 45, 21}, {70, 70, 45, 21}},
      {"part of the picture, odd widths", {3, 2, 31, 15}, {20, 30, 31, 15}},
      {"faded", {0, 0, 45, 21}, {40, 20, 45, 21}, 150},
      {"copied without blending", {0, 0, 45, 21}, {9, 40, 45, 21}, 255, SDL_FLIP_NONE, SDL_ScaleModeLinear, true},
      {"mirrored across", {0, 0, 45, 21}, {30, 12, 45, 21}, 255, SDL_FLIP_HORIZONTAL},
      {"mirrored down, unsmoothed", {1, 0, 43, 21}, {30, 12, 43, 21}, 255, SDL_FLIP_VERTICAL, SDL_ScaleModeNearest},
      {"mirrored both ways, faded", {0, 0, 45, 21}, {60, 50, 45, 21}, 90, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL},
      {"mirrored, copied without blending", {0, 0, 45, 21}, {3, 3, 45, 21}, 255, SDL_FLIP_HORIZONTAL, SDL_ScaleModeLinear, true},
      {"stretched", {0, 0, 45, 21}, {-5, 10, 100, 50}},
      {"shrunk", {2, 1, 40, 19}, {50, 33, 31, 13}},
      {"stretched, unsmoothed", {0, 0, 45, 21}, {4, 4, 77, 61}, 255, SDL_FLIP_NONE, SDL_ScaleModeNearest},
      {"stretched and mirrored", {0, 0, 45, 21}, {10, 0, 90, 70}, 255, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL},
      {"stretched, faded", {0, 0, 45, 21}, {0, 0, 96, 80}, 200},
      {"stretched, without blending", {0, 0, 45, 21}, {20, 20, 60, 33}, 255, SDL_FLIP_NONE, SDL_ScaleModeLinear, true},
      {"no runs found", {0, 0, 45, 21}, {7, 5, 45, 21}, 255, SDL_FLIP_NONE, SDL_ScaleModeLinear, false, &unmapped},
  };
  for (const Case& c : cases) {
    DrawCommand under;
    under.image = backdrop.get();
    under.blend = SDL_BLENDMODE_NONE;
    int whole[4] = {0, 0, kW, kH};
    std::copy(whole, whole + 4, under.rect);
    std::copy(whole, whole + 4, under.dst);
    DrawCommand d;
    d.image = c.image ? c.image : picture.get();
    std::copy(c.src, c.src + 4, d.rect);
    std::copy(c.dst, c.dst + 4, d.dst);
    d.a = c.a, d.flip = c.flip, d.smoothing = c.smoothing;
    d.blend = c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    DrawCommand hiding;  // opaque: what it covers of the copy is left out, cells at 64 and up
    hiding.kind = DrawCommand::FillRect;
    int box[4] = {64, 0, 32, 40};
    std::copy(box, box + 4, hiding.dst);
    for (const std::vector<DrawCommand>& list : {std::vector<DrawCommand>{under, d},
                                                 std::vector<DrawCommand>{under, d, hiding}}) {
      for (PixelBox only : {PixelBox{}, PixelBox{5, 3, 61, 47}}) {
        auto pixelsOf = [&](Compositor::Copies copies, int threads) {
          std::vector<std::uint32_t> px(std::size_t(kW) * kH, 0x12345678u);
          Compositor compositor(threads, copies);
          compositor.run(list, {px.data(), kW, kH, kW}, only);
          return px;
        };
        const std::vector<std::uint32_t> plain = pixelsOf(Compositor::Copies::PixelByPixel, 1);
        EXPECT_EQ(pixelsOf(Compositor::Copies::Fast, 1), plain)
            << c.name << (list.size() > 2 ? ", partly hidden" : "") << (only.empty() ? "" : ", in part of the frame");
        EXPECT_EQ(pixelsOf(Compositor::Copies::Fast, 3), plain) << c.name << ", three threads";
      }
    }
  }
}

}  // namespace
}  // namespace hideaway::test
