// The preloader and the loader clips of the real book: the draw schedule, the input and
// visibility of the preloader, and every loader showing the one cached bitmap of its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "runtime/kind_params.h"
#include "shell/root_state.h"
#include "scenery/loader.h"
#include "scenery/preloader.h"
#include "support/real_book.h"

namespace hideaway::test {
namespace {

const BitmapCache& cacheOf(BookRun& run) {
  return rootState(run.stage)->cachedData;
}

// The preloader's pictures as the book's content lists them, in the order drawn.
const std::vector<std::string>& schedule() {
  static const std::vector<std::string> pictures = preloaderPictures(realBook());
  return pictures;
}

TEST(Preloader, DrawsOnePictureOnEachEvenFrameInOrder) {
  BookRun run;
  ClipRef pre = run.at("preloader");
  for (int tick = 0; tick <= 50; ++tick) {
    if (tick) run.ticks(1);
    const int frame = pre.frame();
    SCOPED_TRACE("preloader frame " + std::to_string(frame));
    std::size_t k = 0;  // pictures due by this frame
    for (int f = Preloader::kFirstDraw; f <= frame && f <= Preloader::lastDraw(schedule().size()); f += 2) ++k;
    for (std::size_t i = 0; i < schedule().size(); ++i)
      EXPECT_EQ(cacheOf(run).find(schedule()[i]) != nullptr, i < k)
          << schedule()[i];
    EXPECT_EQ(run.stage.rasteriser().draws(), k);
  }
  EXPECT_LT(Preloader::lastDraw(schedule().size()), Preloader::kRelease)
      << "every picture is drawn before the hand-off";
}

// Every picture of the list is drawn before the hand-off on frame 76: 36 are, a 37th is refused.
TEST(Preloader, AListTooLongToBeDrawnBeforeTheHandOffIsRefused) {
  for (int count : {Preloader::kMaxPictures, Preloader::kMaxPictures + 1}) {
    SCOPED_TRACE(std::to_string(count) + " pictures");
    nlohmann::json pictures = nlohmann::json::array();
    for (int i = 0; i < count; ++i) pictures.push_back("picture" + std::to_string(i));
    KindParams p({{"kind", "preloader"}, {"pictures", pictures}}, "shell.json: symbol 'gate'");
    if (count == Preloader::kMaxPictures) {
      EXPECT_EQ(readPreloader(p).pictures.size(), std::size_t(count));
      EXPECT_LT(Preloader::lastDraw(std::size_t(count)), Preloader::kRelease);
      continue;
    }
    try {
      readPreloader(p);
      ADD_FAILURE() << "a list too long was read";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("symbol 'gate': \"pictures\""), std::string::npos)
          << e.what();
      EXPECT_NE(std::string(e.what()).find("at most 36"), std::string::npos) << e.what();
    }
  }
}

// The pictures are drawn ahead of their frames, off the tick: what the cache holds is, pixel
// for pixel, what drawing each at its frame gives.
TEST(Preloader, BitmapsDrawnAheadAreThoseOfADrawAtTheirFrame) {
  BookRun run;
  run.untilLayout();
  Rasteriser here;
  for (const std::string& name : schedule()) {
    SCOPED_TRACE(name);
    const Picture& p = *realBook().pictures.find(name)->second;
    BitmapPtr held = cacheOf(run).find(name), drawn = here.draw(p, 1.0);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->width, drawn->width);
    EXPECT_EQ(held->height, drawn->height);
    EXPECT_EQ(held->source, &p);
    EXPECT_TRUE(held->pixels == drawn->pixels);
  }
  EXPECT_EQ(run.stage.rasteriser().draws(), schedule().size())
      << "each counted once, whoever drew it";
}

// A stage that goes in the middle of the start-up, with pictures still being drawn ahead, goes
// at once and cleanly; what it held by then is what the schedule says.
TEST(Preloader, AStageGoneMidwayHeldWhatWasDue) {
  for (int ticks : {0, 1, 3, 4, 9, 30}) {
    SCOPED_TRACE("after " + std::to_string(ticks) + " ticks");
    BookRun run;
    run.ticks(ticks);
    const int frame = run.at("preloader").frame();
    const std::size_t due =
        frame < Preloader::kFirstDraw ? 0 : std::size_t(frame - Preloader::kFirstDraw) / 2 + 1;
    EXPECT_EQ(cacheOf(run).size(), due);
    EXPECT_EQ(run.stage.rasteriser().draws(), due);
  }
}

TEST(Preloader, TakesNoTouchesAndHidesForGoodOn151) {
  BookRun run;
  ClipRef pre = run.at("preloader");
  EXPECT_FALSE(pre.input());
  EXPECT_FALSE(pre.inputChildren());
  // Its bar lies over the stage's lower middle; a touch there must not stop at the preloader.
  EXPECT_NE(run.stage.hitTest({512, 707}), pre);
  run.ticks(149);
  ASSERT_EQ(pre.frame(), 150);
  EXPECT_TRUE(pre.visible());
  EXPECT_TRUE(pre.playing());
  run.ticks(1);
  EXPECT_EQ(pre.frame(), 151);
  EXPECT_FALSE(pre.visible());
  EXPECT_FALSE(pre.playing());
  run.ticks(40);
  EXPECT_EQ(pre.frame(), 151);
  EXPECT_FALSE(pre.visible());
  EXPECT_EQ(run.stage.root().path("preloader"), pre) << "it stays on the root";
}

TEST(Preloader, BitmapsHaveThePicturesOwnSize) {
  BookRun run;
  run.untilLayout();
  std::size_t bytes = 0;
  for (const std::string& name : schedule()) {
    SCOPED_TRACE(name);
    BitmapPtr b = cacheOf(run).find(name);
    ASSERT_NE(b, nullptr);
    const Picture& p = *realBook().pictures.find(name)->second;
    EXPECT_EQ(b->width, static_cast<int>(std::ceil(p.size.width)));
    EXPECT_EQ(b->height, static_cast<int>(std::ceil(p.size.height)));
    bytes += b->bytes();
  }
  EXPECT_EQ(cacheOf(run).size(), 21u);
  EXPECT_EQ(cacheOf(run).heldBytes(), bytes);
}

// Every loader class shows its picture from the one cache entry; nothing is drawn again after
// start-up however long the book runs.
TEST(Loaders, ShowTheSharedCachedBitmaps) {
  BookRun run;
  run.untilLayout();
  const std::set<std::string> inputOff = {"walldrawershadow_124", "panel8rug_309",
                                          "panel8rugmask_324"};
  std::set<std::string, std::less<>> pictures;
  for (const LoaderDef& def : loaderDefsOf(realBook())) {
    SCOPED_TRACE(std::string(def.className));
    pictures.insert(def.picture);
    std::vector<Clip*> found;
    run.stage.forEach([&](Clip& c) {
      if (c.symbol && c.symbol->className == def.className) found.push_back(&c);
    });
    ASSERT_EQ(found.size(), 1u) << "placed once in the house strip";
    const Clip& loader = *found[0];
    ASSERT_FALSE(loader.children.empty());
    const Clip& node = *run.stage.get(loader.children.back());
    EXPECT_EQ(node.kind, NodeKind::Bitmap);
    ASSERT_NE(node.bitmap, nullptr);
    EXPECT_EQ(node.bitmap, cacheOf(run).find(def.picture));
    EXPECT_EQ(node.transform.x, def.x);
    EXPECT_EQ(node.transform.y, def.y);
    EXPECT_EQ(node.transform.scaleX, 1);
    const bool off = inputOff.count(std::string(def.className)) > 0;
    EXPECT_EQ(loader.inputSelf, !off);
    EXPECT_EQ(loader.inputChildren, !off);
    EXPECT_FALSE(loader.playing);
  }
  EXPECT_EQ(pictures.size(), schedule().size())
      << "one loader class per cached picture";
  for (const std::string& name : schedule()) EXPECT_EQ(pictures.count(name), 1u) << name;
  run.ticks(120);
  EXPECT_EQ(run.stage.rasteriser().draws(), 21u);
  EXPECT_EQ(cacheOf(run).size(), 21u);
}

}  // namespace
}  // namespace hideaway::test
