// The bitmap cache and its root operations on small pictures made in code: one draw per
// picture, shared pixels, empty nodes for misses, offsets and the doubled scale.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace hideaway::test
