// The bitmap cache and its root operations on small pictures made in code: one draw per
// picture, shared pixels, empty nodes for misses, offsets and the doubled scale, and pictures
// drawn ahead that come out as they would have been drawn at the ask.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scenery/cache_operations.h"
#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

// 20 x 10, its left half opaque red and its right half left empty.
Picture halfRed(const std::string& name = "halfred") {
  Picture p;
  p.name = name;
  p.file = "pictures/" + name + ".svg";
  p.svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
          R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";
  p.size = {20, 10};
  return p;
}

// A stage with two plain clips to show bitmaps in.
struct Targets {
  FixtureBook fb;
  std::unique_ptr<FixtureStage> fs;
  Targets() {
    fb.symbol("root", 1);
    fb.symbol("panel", 1);
    fb.child("root", "a", "panel").keys[0].transform.x = 100;
    fb.child("root", "b", "panel");
    fb.box("panel", 0, 0, 5, 5);
    fb.finish();
    fs = std::make_unique<FixtureStage>(fb);
    fs->stage.start();
  }
  ClipRef at(const std::string& p) { return fs->at(p); }
  // The top-most display child of `c`, which a show has just appended.
  const Clip& top(ClipRef c) {
    return *fs->stage.get(c.get()->children.back());
  }
};

TEST(BitmapCache, PreCacheDrawsOncePerName) {
  Rasteriser r;
  BitmapCache cache;
  Picture p = halfRed();
  cache.preCache(p, r);
  BitmapPtr first = cache.find("halfred");
  ASSERT_NE(first, nullptr);
  Picture changed = halfRed();
  changed.svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"/>)";
  cache.preCache(changed, r);  // the same name again: nothing, the first bitmap stays
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(r.draws(), 1u);
  EXPECT_EQ(cache.find("halfred"), first);
  EXPECT_EQ(cache.find("other"), nullptr);
}

TEST(BitmapCache, DrawnBitmapIsThePictureOnTransparentPixels) {
  Rasteriser r;
  BitmapCache cache;
  cache.preCache(halfRed(), r);
  BitmapPtr b = cache.find("halfred");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->width, 20);
  EXPECT_EQ(b->height, 10);
  EXPECT_EQ(b->pixels.at(5 * 20 + 3), 0xffff0000u) << "painted at its origin, untransformed";
  EXPECT_EQ(b->pixels.at(5 * 20 + 15), 0u) << "cleared to all four channels 0";
  EXPECT_EQ(cache.heldBytes(), 20u * 10u * 4u);
}

TEST(BitmapCache, ShowsShareOneBitmapAtTheirOffsets) {
  Targets t;
  Rasteriser r;
  BitmapCache cache;
  CacheOperations host(cache, r);
  Picture p = halfRed();
  host.PreCache(p);
  const int before = t.at("a").childCount();
  host.CacheShit(p, 3.5, -4.25, t.at("a"));
  host.CacheShit(p, 0, 0, t.at("b"));
  host.CacheShit(p, 7, 8, t.at("a"));
  EXPECT_EQ(t.at("a").childCount(), before + 2);
  const Clip& node = t.top(t.at("a"));
  EXPECT_EQ(node.kind, NodeKind::Bitmap);
  EXPECT_EQ(node.transform.x, 7);
  EXPECT_EQ(node.transform.y, 8);
  EXPECT_EQ(node.transform.scaleX, 1);
  const Clip& first = *t.fs->stage.get(t.at("a").get()->children[before]);
  EXPECT_EQ(first.transform.x, 3.5);
  EXPECT_EQ(first.transform.y, -4.25);
  // No copies: every node holds the cache's own bitmap.
  const Bitmap* held = cache.find("halfred").get();
  EXPECT_EQ(first.bitmap.get(), held);
  EXPECT_EQ(node.bitmap.get(), held);
  EXPECT_EQ(t.top(t.at("b")).bitmap.get(), held);
  EXPECT_EQ(r.draws(), 1u);
  EXPECT_EQ(cache.size(), 1u);
}

TEST(BitmapCache, MissAppendsAnEmptyNodeThatStaysEmpty) {
  Targets t;
  Rasteriser r;
  BitmapCache cache;
  CacheOperations host(cache, r);
  Picture p = halfRed();
  const int before = t.at("a").childCount();
  host.CacheShit(p, 1, 2, t.at("a"));
  ASSERT_EQ(t.at("a").childCount(), before + 1);
  EXPECT_EQ(t.top(t.at("a")).kind, NodeKind::Bitmap);
  EXPECT_EQ(t.top(t.at("a")).bitmap, nullptr);
  EXPECT_EQ(r.draws(), 0u) << "a show never draws";
  EXPECT_EQ(cache.size(), 0u);
  const ClipId empty = t.at("a").get()->children.back();
  host.PreCache(p);  // a later draw does not fill nodes made before it
  EXPECT_EQ(t.fs->stage.get(empty)->bitmap, nullptr);
}

TEST(BitmapCache, MipDoublesTheSizeButNotTheOffset) {
  Targets t;
  Rasteriser r;
  BitmapCache cache;
  CacheOperations host(cache, r);
  Picture p = halfRed();
  host.PreCache(p);
  ClipRef a = t.at("a");  // at x 100 on the stage
  host.CacheShitMIP(p, 10, 20, a);
  ClipRef node = t.fs->stage.ref(a.get()->children.back());
  EXPECT_EQ(node.scaleX(), 2);
  EXPECT_EQ(node.scaleY(), 2);
  Point topLeft = node.toStage({0, 0});
  Point bottomRight = node.toStage({20, 10});
  EXPECT_EQ(topLeft.x, 110);
  EXPECT_EQ(topLeft.y, 20);
  EXPECT_EQ(bottomRight.x, 150);
  EXPECT_EQ(bottomRight.y, 40);
  EXPECT_EQ(t.fs->stage.get(node.id())->bitmap.get(), cache.find("halfred").get());
}

TEST(BitmapCache, DeadCacheDrawsOnItsFirstShowOnly) {
  Targets t;
  Rasteriser r;
  BitmapCache cache;
  CacheOperations host(cache, r);
  Picture p = halfRed();
  host.DeadCache(p, 1, 1, t.at("a"));
  host.DeadCache(p, 2, 2, t.at("b"));
  EXPECT_EQ(r.draws(), 1u);
  ASSERT_NE(t.top(t.at("a")).bitmap, nullptr);
  EXPECT_EQ(t.top(t.at("a")).bitmap, t.top(t.at("b")).bitmap);
  EXPECT_EQ(t.top(t.at("b")).transform.x, 2);
}

// Soft edges and partial alpha, so that the pixels say more than a flat fill does.
Picture disc() {
  Picture p;
  p.name = "disc";
  p.file = "pictures/disc.svg";
  p.svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="33" height="21">)"
          R"(<defs><linearGradient id="g"><stop offset="0" stop-color="#08f"/>)"
          R"(<stop offset="1" stop-color="#f80" stop-opacity="0.3"/></linearGradient></defs>)"
          R"svg(<ellipse cx="16.3" cy="10.1" rx="14.6" ry="8.7" fill="url(#g)"/></svg>)svg";
  p.size = {33, 21};
  return p;
}

// Large and busy: its draw takes the thread a while, so the pictures queued behind it are
// asked for before the thread reaches them.
Picture busy() {
  Picture p;
  p.name = "busy";
  p.file = "pictures/busy.svg";
  p.svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1500" height="1100">)";
  for (int i = 0; i < 300; ++i)
    p.svg += "<circle cx='" + std::to_string(i * 5) + "' cy='" + std::to_string(i * 3 + 100) +
             "' r='" + std::to_string(50 + i) + "' fill='#36c' fill-opacity='0.2'/>";
  p.svg += "</svg>";
  p.size = {1500, 1100};
  return p;
}

// The same asks on a cache that draws ahead and on one that draws at the ask give the same
// entries, draw counts and pixels, whichever of the thread and the ask gets to a picture first.
TEST(BitmapCache, DrawnAheadIsTheSameAsDrawnAtTheAsk) {
  const Picture red = halfRed(), soft = disc(), big = busy();
  struct Case {
    const char* what;
    std::vector<const Picture*> heldFirst;  // asked before the drawing ahead starts
    std::vector<const Picture*> ahead;
    std::vector<const Picture*> asked;
  };
  const std::vector<Case> cases = {
      {"asked at once", {}, {&soft}, {&soft}},
      {"asked before the thread reached them", {}, {&big, &soft, &red}, {&red, &soft, &big}},
      {"one never asked for", {}, {&soft, &red}, {&soft}},
      {"in the list twice", {}, {&soft, &red, &soft}, {&red, &soft}},
      {"held before the list", {&red}, {&red, &soft}, {&red, &soft}},
      {"nothing drawn ahead", {}, {}, {&soft, &red}},
  };
  const std::vector<const Picture*> all = {&red, &soft, &big};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rasteriser r, plainR;
    BitmapCache cache, plain;
    for (const Picture* p : c.heldFirst) cache.preCache(*p, r), plain.preCache(*p, plainR);
    cache.drawAhead(c.ahead, r);
    for (const Picture* p : c.asked) {
      cache.preCache(*p, r);
      plain.preCache(*p, plainR);
      EXPECT_EQ(r.draws(), plainR.draws()) << p->name;
      EXPECT_EQ(cache.size(), plain.size()) << p->name;
    }
    for (const Picture* p : all) {
      SCOPED_TRACE(p->name);
      BitmapPtr got = cache.find(p->name), want = plain.find(p->name);
      ASSERT_EQ(got != nullptr, want != nullptr);
      if (!got) continue;
      EXPECT_EQ(got->width, want->width);
      EXPECT_EQ(got->height, want->height);
      EXPECT_EQ(got->source, want->source);
      EXPECT_EQ(got->scale, want->scale);
      EXPECT_TRUE(got->pixels == want->pixels) << "the same pixels";
      if (p == &soft) {
        EXPECT_TRUE(std::any_of(got->pixels.begin(), got->pixels.end(), [](std::uint32_t px) {
          return (px >> 24) > 0 && (px >> 24) < 255;
        })) << "soft edges drawn";
      }
    }
    EXPECT_EQ(cache.heldBytes(), plain.heldBytes());
  }
}


// The window's cache keeps no pixels: a rasteriser that only measures gives every entry the
// size, source and scale a drawing one gives, counts the same draws, and draws nothing ahead;
// a picture past the limits is the same transparent 1x1 bitmap either way.
TEST(BitmapCache, MeasuringOnlyHoldsTheSameEntriesWithoutPixels) {
  Picture red = halfRed(), soft = disc(), big = busy();
  Picture huge = halfRed("huge");
  huge.size = {1e6, 1e6};
  const std::vector<const Picture*> all = {&red, &soft, &big, &huge};
  Rasteriser drawing, measuring;
  measuring.measureOnly(true);
  BitmapCache drawn, measured;
  drawn.drawAhead(all, drawing);
  measured.drawAhead(all, measuring);
  for (const Picture* p : all) {
    SCOPED_TRACE(p->name);
    drawn.preCache(*p, drawing);
    measured.preCache(*p, measuring);
    EXPECT_EQ(measuring.draws(), drawing.draws());
    BitmapPtr want = drawn.find(p->name), got = measured.find(p->name);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->width, want->width);
    EXPECT_EQ(got->height, want->height);
    EXPECT_EQ(got->source, want->source);
    EXPECT_EQ(got->scale, want->scale);
    if (p == &huge) {
      EXPECT_EQ(got->source, nullptr);
      EXPECT_EQ(got->pixels, want->pixels) << "the 1x1 transparent pixel kept";
    } else {
      EXPECT_EQ(got->source, p);
      EXPECT_TRUE(got->pixels.empty());
    }
  }
  EXPECT_EQ(measured.size(), drawn.size());
  EXPECT_EQ(measured.heldBytes(), 4u) << "only the 1x1 bitmap's pixel";
}

}  // namespace
}  // namespace hideaway::test
