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

}  // namespace
}  // namespace hideaway::test
