// The drawer on small books built in code: placement, transforms, alpha, visibility, masks,
// pictures at the window's scale, shared bitmap textures, smoothing and lit words.
#include <gtest/gtest.h>

#include <functional>

#include "app/canvas.h"
#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

constexpr unsigned kRed = 0xff0000ff, kGreen = 0x00ff00ff, kBlue = 0x0000ffff;

std::uint32_t rgb(const Frame& f, int x, int y) { return f.at(x, y) & 0xffffff; }

// A picture of its own placed on root at its origin, under its name.
void placePicture(FixtureBook& fb, const std::string& name, const std::string& svg, Size size) {
  auto pic = std::make_unique<Picture>();
  pic->name = name;
  pic->svg = svg;
  pic->size = size;
  Placement pl;
  pl.kind = NodeKind::Picture;
  pl.name = name;
  pl.picture = pic.get();
  pl.pictureName = name;
  pl.keys.push_back({1, {}, true});
  fb.book().symbols["root"]->placements.push_back(pl);
  fb.book().pictures[name] = std::move(pic);
}

// root > panel (one box, 20x20 at 0,0) and shape (a box 40..60 on x, for masks)
struct Scene {
  FixtureBook fb;
  std::unique_ptr<FixtureStage> fs;
  Scene(unsigned panelColour = kRed) {
    fb.symbol("root", 1);
    fb.symbol("panel", 1);
    fb.symbol("shape", 1);
    fb.child("root", "panel", "panel");
    fb.child("root", "shape", "shape");
    fb.box("panel", 0, 0, 20, 20).colour = panelColour;
    fb.box("shape", 40, 0, 20, 200).colour = kBlue;
    fb.finish();
    fs = std::make_unique<FixtureStage>(fb);
    fs->stage.start();
  }
  ClipRef at(const std::string& p) { return fs->at(p); }
  Frame draw(int w = 1024, int h = 768) {
    Canvas c(w, h);
    EXPECT_TRUE(c.ok()) << c.error();
    c.draw(fs->stage);
    return c.frame();
  }
};

TEST(Drawer, TransformsAlphaAndVisibilityOfTheTree) {
  struct Case {
    const char* name;
    std::function<void(ClipRef panel)> set;
    int x, y;
    std::uint32_t colour;
  };
  const Case cases[] = {
      {"moved", [](ClipRef p) { p.setX(100), p.setY(50); }, 110, 60, 0xff0000},
      {"moved, outside the box", [](ClipRef p) { p.setX(100), p.setY(50); }, 125, 60, 0x000000},
      {"scaled twice", [](ClipRef p) { p.setX(100), p.setScale(2, 2); }, 138, 38, 0xff0000},
      {"scaled on x only", [](ClipRef p) { p.setX(100), p.setScale(3, 1); }, 158, 10, 0xff0000},
      {"scaled on x only, below", [](ClipRef p) { p.setX(100), p.setScale(3, 1); }, 158, 25, 0x000000},
      {"half transparent", [](ClipRef p) { p.setX(100), p.setAlpha(0.5); }, 110, 10, 0x800000},
      {"hidden", [](ClipRef p) { p.setX(100), p.setVisible(false); }, 110, 10, 0x000000},
  };
  for (const Case& c : cases) {
    Scene s;
    c.set(s.at("panel"));
    Frame f = s.draw();
    EXPECT_EQ(rgb(f, c.x, c.y), c.colour) << c.name;
  }
}

TEST(Drawer, RotationTurnsTheQuadAboutTheClipOrigin) {
  Scene s;
  Clip* panel = s.at("panel").get();
  panel->transform.x = 300;
  panel->transform.y = 300;
  panel->transform.rotation = 90;  // clockwise: the box now lies left of the origin
  Frame f = s.draw();
  EXPECT_EQ(rgb(f, 290, 310), 0xff0000u);
  EXPECT_EQ(rgb(f, 310, 310), 0x000000u);
}

TEST(Drawer, StageIsScaledToTheWindowHeightAndShowsWhatLiesBeyondItsSides) {
  // 1136x640: 640 / 768 pixels per unit, the 1024-wide stage centred in 1136 pixels.
  Scene s;
  s.at("panel").setX(-20);                    // just beyond the stage's left edge
  s.at("shape").setX(1024 - 40 + 4);  // its blue bar over stage x 1028..1048
  Frame f = s.draw(1136, 640);
  const double k = 640.0 / 768, off = (1136 - 1024 * k) / 2;
  EXPECT_EQ(rgb(f, int(off - 10 * k), int(10 * k)), 0xff0000u) << "left of the stage";
  EXPECT_EQ(rgb(f, int(off + 1038 * k), int(100 * k)), 0x0000ffu) << "right of the stage";
  EXPECT_EQ(rgb(f, int(off + 512 * k), int(10 * k)), 0x000000u);
}

TEST(Drawer, QuadsHangingOverTheWindowEdgeShowTheirVisiblePartInPlace) {
  // Ten texels, each its own grey, shown 7 times larger: only texels on the window are drawn,
  // and each still lands where the whole quad would put it.
  auto bm = std::make_shared<Bitmap>();
  bm->width = 10, bm->height = 1;
  for (std::uint32_t i = 0; i < 10; ++i) bm->pixels.push_back(0xff000000u | (i * 20 + 10) * 0x010101u);
  struct Case {
    double x;   // where the bitmap's left edge lies, in window pixels
    int probe;  // a window column to look at
    int texel;  // the texel that must show there
  };
  const Case cases[] = {{-30.5, 0, 4}, {-30.5, 38, 9}, {1024 - 20.25, 1023, 2}, {-69, 0, 9}};
  for (const Case& c : cases) {
    Scene s;
    s.at("panel").setVisible(false);
    s.fs->stage.quality = RenderQuality::Low;
    s.at("shape").addBitmap(bm, c.x, 100, 7);
    Frame f = s.draw();
    EXPECT_EQ(rgb(f, c.probe, 102), (c.texel * 20u + 10) * 0x010101u) << c.x << " " << c.probe;
  }
}

TEST(Drawer, MaskedClipShowsOnlyInsideItsMaskAndTheMaskIsNotDrawn) {
  Scene s(kGreen);
  s.at("panel").setScale(10, 10);  // green over 0..200
  s.at("panel").setMask(s.at("shape"));
  Frame f = s.draw();
  EXPECT_EQ(rgb(f, 50, 50), 0x00ff00u) << "inside the mask: the content, not the mask's blue";
  EXPECT_EQ(rgb(f, 20, 50), 0x000000u) << "left of the mask";
  EXPECT_EQ(rgb(f, 100, 50), 0x000000u) << "right of the mask";
  s.at("panel").setMask({});
  Frame unmasked = s.draw();
  EXPECT_EQ(rgb(unmasked, 20, 50), 0x00ff00u);
}

// The software renderer draws a frame again only where its draws changed: what it shows must be
// what a fresh canvas shows, frame after frame, whatever moved, faded, hid or was masked.
TEST(Drawer, AFrameDrawnOverTheLastShowsWhatAFreshOneShows) {
  Scene s(kGreen);
  Canvas kept(1024, 768);
  kept.draw(s.fs->stage);
  struct Step {
    const char* what;
    std::function<void(Scene&)> change;
  };
  const Step steps[] = {
      {"nothing changed", [](Scene&) {}},
      {"moved", [](Scene& sc) { sc.at("panel").get()->transform.x = 130; }},
      {"grown", [](Scene& sc) { sc.at("panel").setScale(6, 6); }},
      {"faded", [](Scene& sc) { sc.at("panel").get()->transform.alpha = 0.5; }},
      {"masked", [](Scene& sc) { sc.at("panel").setMask(sc.at("shape")); }},
      {"the mask moved", [](Scene& sc) { sc.at("shape").get()->transform.x = 120; }},
      {"unmasked", [](Scene& sc) { sc.at("panel").setMask({}); }},
      {"turned", [](Scene& sc) { sc.at("panel").get()->transform.rotation = 30; }},
      {"hidden", [](Scene& sc) { sc.at("panel").get()->visible = false; }},
      {"shown again, moved back", [](Scene& sc) {
         Clip* p = sc.at("panel").get();
         p->visible = true, p->transform.x = 0, p->transform.rotation = 0;
       }},
  };
  for (const Step& step : steps) {
    step.change(s);
    kept.draw(s.fs->stage);
    Frame f = kept.frame();
    EXPECT_EQ(f.pixels, s.draw().pixels) << step.what;
  }
}

TEST(Drawer, MaskFollowsTheMaskShapeNotItsBoundingBox) {
  // The mask is a bitmap opaque on its left half only: content shows on that half alone.
  Scene s(kGreen);
  auto bm = std::make_shared<Bitmap>();
  bm->width = 100, bm->height = 100;
  bm->pixels.resize(100 * 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) bm->pixels[y * 100 + x] = x < 50 ? 0xffffffffu : 0x00ffffffu;
  ClipRef shape = s.at("shape");
  shape.setX(300);
  shape.addBitmap(bm, 0, 0);
  ClipRef panel = s.at("panel");
  panel.setX(280);
  panel.setScale(10, 10);
  panel.setMask(shape);
  Frame f = s.draw();
  EXPECT_EQ(rgb(f, 310, 20), 0x00ff00u);
  EXPECT_EQ(rgb(f, 370, 20), 0x000000u) << "where the mask is transparent";
  EXPECT_EQ(rgb(f, 290, 20), 0x000000u) << "outside the mask";
}

TEST(Drawer, OneTexturePerBitmapHoweverManyNodesShowIt) {
  Scene s;
  auto bm = std::make_shared<Bitmap>();
  bm->width = 4, bm->height = 4;
  bm->pixels.assign(16, 0xff00ff00u);
  s.at("panel").addBitmap(bm, 100, 0);
  s.at("shape").addBitmap(bm, 200, 0);
  Canvas c(1024, 768);
  c.draw(s.fs->stage);
  c.draw(s.fs->stage);
  Frame f = c.frame();
  EXPECT_EQ(rgb(f, 101, 1), 0x00ff00u);
  EXPECT_EQ(rgb(f, 201, 1), 0x00ff00u);
  EXPECT_EQ(c.drawer().bitmaps().uploads(), 1u);
}

TEST(Drawer, RenderQualityHighSmoothsAndLowDoesNot) {
  // A black and a white pixel shown 64 times larger: smoothing makes greys between them.
  auto greys = [](RenderQuality q) {
    Scene s;
    s.at("panel").setVisible(false);
    auto bm = std::make_shared<Bitmap>();
    bm->width = 2, bm->height = 1;
    bm->pixels = {0xff000000u, 0xffffffffu};
    s.at("shape").addBitmap(bm, 100, 100, 64);
    s.fs->stage.quality = q;
    Frame f = s.draw();
    int count = 0;
    for (int x = 140; x < 300; ++x) {
      std::uint32_t g = rgb(f, x, 150) & 0xff;
      if (g > 20 && g < 235) ++count;
    }
    return count;
  };
  EXPECT_GT(greys(RenderQuality::High), 20);
  EXPECT_EQ(greys(RenderQuality::Low), 0);
}

TEST(Drawer, PicturesAreRasterisedOnceAtTheWindowScaleAndStaySharp) {
  // A one-unit red stripe at x = 5: at 2 pixels per unit it covers exactly pixels 10 and 11.
  FixtureBook fb;
  fb.symbol("root", 1);
  placePicture(fb, "stripe",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
               R"(<rect x="5" y="0" width="1" height="20" fill="#ff0000"/></svg>)",
               {20, 20});
  fb.finish();
  FixtureStage fs(fb);
  fs.stage.start();
  Canvas c(2048, 1536);
  c.draw(fs.stage);
  c.draw(fs.stage);
  Frame f = c.frame();
  EXPECT_EQ(rgb(f, 9, 5), 0x000000u);
  EXPECT_EQ(rgb(f, 10, 5), 0xff0000u);
  EXPECT_EQ(rgb(f, 11, 5), 0xff0000u);
  EXPECT_EQ(rgb(f, 12, 5), 0x000000u);
  EXPECT_EQ(c.drawer().pictures().rasterised(), 1u);
}

// A red square turned 30 degrees: while it keeps turning the window draws the upright picture
// as a turned quad; once it stands, the picture drawn under its matrix, which is what a shot
// shows.
TEST(Drawer, ATurnedPictureIsDrawnUnderItsMatrixOnceItStandsStill) {
  FixtureBook fb;
  fb.symbol("root", 1);
  placePicture(fb, "square",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
               R"(<rect width="100" height="100" fill="#ff0000"/></svg>)",
               {100, 100});
  fb.finish();
  FixtureStage fs(fb);
  fs.stage.start();
  Clip* square = fs.at("square").get();
  ASSERT_NE(square, nullptr);
  square->transform.x = 400;
  square->transform.y = 300;

  Canvas window(1024, 768);
  window.drawer().setRealTime(true);
  // Drawn until nothing is missing: the worker draws what the window asks for.
  auto settle = [&] {
    for (int i = 0; i < 400; ++i) {
      window.draw(fs.stage);
      if (!window.drawer().missing()) return true;
      SDL_Delay(5);
    }
    return false;
  };
  for (int t = 0; t < 12; ++t) {
    square->transform.rotation = 10 + 2 * t;
    fs.stage.tick();
    ASSERT_TRUE(settle());
  }
  EXPECT_EQ(window.drawer().pictures().rasterised(), 1u) << "a picture that turns is drawn once";
  square->transform.rotation = 30;
  for (int t = 0; t < 3; ++t) {
    fs.stage.tick();
    ASSERT_TRUE(settle());
  }
  // One more draw for the turned one, which the worker may have just finished.
  for (int i = 0; i < 400 && window.drawer().pictures().rasterised() < 2; ++i) SDL_Delay(5);
  ASSERT_TRUE(settle());
  EXPECT_EQ(window.drawer().pictures().rasterised(), 2u);
  Frame still = window.frame();

  Canvas shot(1024, 768);
  shot.draw(fs.stage);
  Frame f = shot.frame();
  EXPECT_EQ(f.pixels, still.pixels) << "the window, once the picture stands, shows the shot";
  // Turned about its corner at (400, 300): its centre lies at 400 + 50 (cos - sin), 300 + 50
  // (sin + cos).
  EXPECT_EQ(rgb(f, 418, 368), 0xff0000u);
  EXPECT_EQ(rgb(f, 369, 374), 0xff0000u) << "the part turned left of the origin";
  EXPECT_EQ(rgb(f, 470, 300), 0x000000u) << "where the upright square would be";
}

TEST(Drawer, TextLightsOnlyTheLitWord) {
  // Orange pixels (the lit colour) appear only with a lit word, and only between the first
  // and the last word.
  struct Span {
    int orange = 0, orangeLeft = 1 << 30, orangeRight = -1, inkLeft = 1 << 30, inkRight = -1;
  };
  auto draw = [](int lit) {
    FixtureBook fb;
    fb.symbol("root", 1);
    Placement pl;
    pl.kind = NodeKind::Text;
    pl.text.text = "one two three";
    pl.text.size = 40;
    pl.text.width = 600;
    pl.text.colour = 0xffffffff;
    pl.text.litColour = 0xff8000ff;
    pl.text.lit = lit;
    Transform t;
    t.x = 50, t.y = 50;
    pl.keys.push_back({1, t, true});
    fb.book().symbols["root"]->placements.push_back(pl);
    fb.finish();
    FixtureStage fs(fb);
    fs.stage.start();
    Canvas c(1024, 768);
    c.draw(fs.stage);
    Frame f = c.frame();
    Span s;
    for (int y = 40; y < 140; ++y)
      for (int x = 0; x < 1024; ++x) {
        std::uint32_t p = rgb(f, x, y);
        int r = p >> 16, g = (p >> 8) & 255, b = p & 255;
        if (r > 200 && g > 90 && g < 170 && b < 60) {
          ++s.orange, s.orangeLeft = std::min(s.orangeLeft, x), s.orangeRight = std::max(s.orangeRight, x);
        }
        if (r > 200 && g > 200 && b > 200)
          s.inkLeft = std::min(s.inkLeft, x), s.inkRight = std::max(s.inkRight, x);
      }
    return s;
  };
  Span none = draw(0), second = draw(2);
  EXPECT_EQ(none.orange, 0);
  EXPECT_GT(none.inkRight - none.inkLeft, 100) << "the words are drawn";
  EXPECT_GT(second.orange, 50);
  EXPECT_GT(second.orangeLeft, second.inkLeft + 20) << "the first word is not lit";
  EXPECT_LT(second.orangeRight, second.inkRight - 20) << "the last word is not lit";
}

TEST(Drawer, TheLitWordsMarkerLiesBehindItAndMovesNoWord) {
  // White words on black; with word 2 lit, a yellow marker behind it and its letters orange.
  auto draw = [](int lit, unsigned mark) {
    FixtureBook fb;
    fb.symbol("root", 1);
    Placement pl;
    pl.kind = NodeKind::Text;
    pl.text.text = "one two three";
    pl.text.size = 40;
    pl.text.width = 600;
    pl.text.colour = 0xffffffff;
    pl.text.litColour = 0xff4000ff;
    pl.text.markColour = mark;
    pl.text.lit = lit;
    Transform t;
    t.x = 50, t.y = 50;
    pl.keys.push_back({1, t, true});
    fb.book().symbols["root"]->placements.push_back(pl);
    fb.finish();
    FixtureStage fs(fb);
    fs.stage.start();
    Canvas c(1024, 768);
    c.draw(fs.stage);
    return c.frame();
  };
  struct Box {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    void add(int x, int y) {
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  };
  Frame plain = draw(0, 0), marked = draw(2, 0xffd24dff);
  Box marker, ink, litInk;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 1024; ++x) {
      std::uint32_t p = rgb(marked, x, y);
      int r = p >> 16, g = (p >> 8) & 255, b = p & 255;
      if (p == 0xffd24du) marker.add(x, y);
      if (r > 240 && g < 120 && b < 40) litInk.add(x, y);
      if (rgb(plain, x, y) == 0xffffffu) ink.add(x, y);
    }
  ASSERT_GE(marker.right, 0) << "a marker is drawn";
  ASSERT_GE(litInk.right, 0) << "the lit word is drawn in its colour";
  // The marker covers the lit word with a little to spare and stays clear of the others.
  EXPECT_LT(marker.left, litInk.left);
  EXPECT_GT(marker.right, litInk.right);
  EXPECT_LT(marker.top, litInk.top);
  EXPECT_GT(marker.left, ink.left + 40) << "the first word is not marked";
  EXPECT_LT(marker.right, ink.right - 40) << "the last word is not marked";
  // Nothing moves: outside the marker (and its smoothed edge) the frame is the unlit one,
  // pixel for pixel, and the lit letters stand where the unlit word's did.
  int differ = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 1024; ++x)
      if ((x < marker.left - 2 || x > marker.right + 2 || y < marker.top - 2 ||
           y > marker.bottom + 2) &&
          rgb(plain, x, y) != rgb(marked, x, y))
        ++differ;
  EXPECT_EQ(differ, 0);
  Box word2;
  for (int y = marker.top; y <= marker.bottom; ++y)
    for (int x = marker.left; x <= marker.right; ++x)
      if (rgb(plain, x, y) == 0xffffffu) word2.add(x, y);
  EXPECT_NEAR(word2.left, litInk.left, 1);
  EXPECT_NEAR(word2.right, litInk.right, 1);
  EXPECT_NEAR(word2.top, litInk.top, 1);
  EXPECT_NEAR(word2.bottom, litInk.bottom, 1);
}

}  // namespace
}  // namespace hideaway::test

namespace hideaway::test {
namespace {

TEST(PictureTextures, PastTheirBudgetThePicturesNotShownNowGoLongestUnusedFirst) {
  // Three 50x50 pictures (10 000 bytes each at scale 1) against a budget of 25 000 bytes: what
  // this frame shows stays whatever the budget; past it, what it does not show goes, the one
  // unused longest first, until the rest fits.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer) << SDL_GetError();
  {
    std::vector<Picture> pictures(3);
    for (Picture& p : pictures) {
      p.svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50">)"
              R"(<rect width="50" height="50" fill="#00ff00"/></svg>)";
      p.size = {50, 50};
    }
    PictureTextures cache(renderer);
    const std::size_t budget = 25000;
    for (const Picture& p : pictures) EXPECT_TRUE(cache.get(p, 1).ready());
    cache.endFrame(180, budget);
    EXPECT_EQ(cache.textures(), 3u) << "all three shown now";
    cache.get(pictures[1], 1);
    cache.get(pictures[2], 1);
    cache.endFrame(180);  // no budget: the first, unused, stays
    EXPECT_EQ(cache.textures(), 3u);
    cache.get(pictures[2], 1);
    cache.endFrame(180, budget);  // the first unused since two frames, the second since one
    EXPECT_EQ(cache.textures(), 2u);
    EXPECT_LE(cache.bytes(), budget);
    EXPECT_EQ(cache.rasterised(), 3u);
    cache.get(pictures[2], 1);
    cache.get(pictures[1], 1);
    EXPECT_EQ(cache.rasterised(), 3u) << "the two kept were not drawn again";
    cache.get(pictures[0], 1);
    EXPECT_EQ(cache.rasterised(), 4u) << "the one unused longest went";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace hideaway::test
