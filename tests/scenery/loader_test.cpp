// Loader clips on a small fixture: one node per entry to frame 1, shared pixels across
// instances, input switched off where the loader says so, and an empty node on a miss.
#include <gtest/gtest.h>

#include "scenery/cache_operations.h"
#include "shell/root_state.h"
#include "scenery/loader.h"
#include "support/fixture_book.h"

namespace hideaway::test {
namespace {

// A root that holds the root state and draws "halfred" into its cache on its frame 1, as the
// preloader would.
struct CachingRoot : ScriptedBehaviour, RootStateHolder {
  explicit CachingRoot(ClipRef self) : ScriptedBehaviour(self) {
    // The loaders only look the bitmap up, so this draw has to come before their own frame 1
    // shows; otherwise their nodes would stay empty.
    script(1, [this] {
      CacheOperations(state_.cachedData, stage().rasteriser())
          .PreCache(*stage().book().pictures.at("halfred"));
    });
  }
};

std::unique_ptr<Picture> picture(const std::string& name) {
  auto p = std::make_unique<Picture>();
  p->name = name;
  p->svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
           R"(<rect width="10" height="10" fill="#ff0000"/></svg>)";
  p->size = {20, 10};
  return p;
}

// The two numbers are the node's offset inside the loader, and the last value says whether the
// loader switches off input for itself and its children.
const LoaderDef kShown{"shownloader", "halfred", -3, -4.5, true};
// This picture is in the book but the root never draws it, so the lookup misses although the name
// is a known one.
const LoaderDef kMissed{"missedloader", "uncached", 6, 7, false};

struct LoaderFixture {
  FixtureBook fb;
  std::unique_ptr<FixtureStage> fs;
  LoaderFixture() {
    fb.symbol("root", 1);
    // The second frame lets a test leave frame 1 and enter it again.
    fb.symbol("shownloader", 2);
    fb.symbol("missedloader", 1);
    fb.child("root", "one", "shownloader");
    fb.child("root", "two", "shownloader");
    fb.child("root", "miss", "missedloader");
    // The box gives the loader a child of its own, so a test can tell that the bitmap node lands
    // above it.
    fb.box("shownloader", 0, 0, 30, 30);
    fb.book().pictures["halfred"] = picture("halfred");
    fb.book().pictures["uncached"] = picture("uncached");
    fb.finish();
    // The maker keeps a reference to the definition, not a copy, so the definition must outlive
    // the stage. The namespace-level constants do.
    auto loader = [](const LoaderDef& def) {
      return [&def](ClipRef self) { return std::make_unique<Loader>(self, def); };
    };
    fs = std::make_unique<FixtureStage>(
        fb, std::map<std::string, Maker>{
                {"root", [](ClipRef self) { return std::make_unique<CachingRoot>(self); }},
                {"shownloader", loader(kShown)},
                {"missedloader", loader(kMissed)}});
    // Starting runs the frame 1 scripts, so the pictures must be in the book and the makers
    // registered by now.
    fs->stage.start();
  }
  // Collects bitmap nodes in child order, bottom to top, so the last one found is the newest show.
  std::vector<const Clip*> bitmapNodes(ClipRef c) {
    std::vector<const Clip*> out;
    for (ClipId id : c.get()->children)
      if (const Clip* k = fs->stage.get(id); k->kind == NodeKind::Bitmap) out.push_back(k);
    return out;
  }
  // A bare pointer for comparing identity; the cache keeps the bitmap alive. It is null if nothing
  // was drawn under that name.
  const Bitmap* cached() {
    return rootState(fs->stage)->cachedData.find("halfred").get();
  }
};

TEST(Loader, ShowsTheCachedBitmapOnFrameOneAndRests) {
  LoaderFixture f;
  for (const char* name : {"one", "two"}) {
    SCOPED_TRACE(name);
    ClipRef l = f.fs->at(name);
    auto nodes = f.bitmapNodes(l);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(l.get()->children.back(), nodes[0]->id) << "top-most, above the box";
    EXPECT_EQ(nodes[0]->bitmap.get(), f.cached()) << "two instances, one shared bitmap";
    EXPECT_EQ(nodes[0]->transform.x, -3);
    EXPECT_EQ(nodes[0]->transform.y, -4.5);
    EXPECT_FALSE(l.input());
    EXPECT_FALSE(l.inputChildren());
    EXPECT_EQ(l.frame(), 1);
    EXPECT_FALSE(l.playing());
  }
  // Two instances were shown but the root drew once, so the shows themselves added no draw.
  EXPECT_EQ(f.fs->stage.rasteriser().draws(), 1u);
  f.fs->stage.tick();
  EXPECT_EQ(f.bitmapNodes(f.fs->at("one")).size(), 1u) << "no per-tick work";
}

TEST(Loader, ReenteringFrameOneAppendsASecondNode) {
  LoaderFixture f;
  ClipRef l = f.fs->at("one");
  l.gotoAndStop(2);
  EXPECT_EQ(f.bitmapNodes(l).size(), 1u) << "a node is not a timeline child: it stays";
  // Going back to frame 1 runs the show again, and it appends without looking for the earlier
  // node, so the count goes from 1 to 2.
  l.gotoAndStop(1);
  auto nodes = f.bitmapNodes(l);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(l.get()->children.back(), nodes[1]->id);
  EXPECT_EQ(nodes[0]->bitmap.get(), nodes[1]->bitmap.get());
  EXPECT_EQ(f.fs->stage.rasteriser().draws(), 1u);
  // The other instance did not move, so it still has its single node.
  EXPECT_EQ(f.bitmapNodes(f.fs->at("two")).size(), 1u);
}

TEST(Loader, UncachedPictureGivesAnEmptyNode) {
  LoaderFixture f;
  ClipRef l = f.fs->at("miss");
  auto nodes = f.bitmapNodes(l);
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]->bitmap, nullptr);
  EXPECT_EQ(nodes[0]->transform.x, 6);
  EXPECT_TRUE(l.input()) << "this loader leaves input on";
  // The one entry is the root's own picture; the miss added none.
  EXPECT_EQ(rootState(f.fs->stage)->cachedData.size(), 1u) << "a show never draws";
}

}  // namespace
}  // namespace hideaway::test
