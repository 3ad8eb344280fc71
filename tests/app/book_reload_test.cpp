// What a change of the content folder does to the running book (--watch): only pictures that
// keep their size are taken into it in place; anything else is a reload with the input played
// again.
#include <gtest/gtest.h>

#include "app/book_reload.h"

namespace hideaway::test {
namespace {

using Paths = std::vector<std::string>;

TEST(BookReload, OnlyPictureFilesArePicturesOnly) {
  struct Case { Paths changed; bool only; Paths names; };
  const std::vector<Case> cases = {
      {{"pictures/bed.svg"}, true, {"bed"}},
      {{"pictures/bed.svg", "pictures/door_2.svg"}, true, {"bed", "door_2"}},
      {{"pictures/bed.svg", "navigation.json"}, false, {}},
      {{"sounds/tone.ogg"}, false, {}},
      {{"pictures/old/bed.svg"}, false, {}},  // not a picture the book can name
      {{"pictures/bed.png"}, false, {}},
      {{"pictures"}, false, {}},            // the folder itself: anything in it may have gone
      {{""}, false, {}},                    // the watch lost count
      {{}, false, {}},
  };
  for (const Case& c : cases) {
    Paths names;
    EXPECT_EQ(picturesOnly(c.changed, names), c.only) << ::testing::PrintToString(c.changed);
    if (c.only) {
      EXPECT_EQ(names, c.names);
    }
  }
}

TEST(BookReload, AChangeThatDidNotLoadIsStillToBeTakenByTheNextOne) {
  ChangesSinceLoad since;
  Paths names;
  // A layout edit and a broken picture in one save: it does not load.
  EXPECT_FALSE(picturesOnly(since.add({"navigation.json", "pictures/bed.svg"}), names));
  // The picture mended alone: the layout edit is still to be loaded, so more than pictures.
  EXPECT_EQ(since.add({"pictures/bed.svg"}), (Paths{"navigation.json", "pictures/bed.svg"}));
  since.loaded();
  EXPECT_TRUE(picturesOnly(since.add({"pictures/bed.svg"}), names));
  EXPECT_EQ(names, Paths{"bed"});
}

std::unique_ptr<Picture> picture(const std::string& name, double w, double h, const std::string& svg) {
  auto p = std::make_unique<Picture>();
  p->name = name;
  p->size = {w, h};
  p->svg = svg;
  return p;
}

TEST(BookReload, PicturesAreTakenInPlaceOnlyWhenEveryOneKeepsItsSize) {
  struct Case {
    const char* what;
    Paths names;
    double bedWidth;  // the bed's width in the fresh book (it was 100)
    bool withDoor;    // the fresh book holds the door too
    bool taken;
  };
  const std::vector<Case> cases = {
      {"a picture redrawn in its size", {"bed"}, 100, false, true},
      {"a picture resized", {"bed"}, 120, false, false},
      {"one of two resized", {"bed", "lamp"}, 120, false, false},
      {"a picture the book did not hold", {"door"}, 100, true, false},
      {"a picture neither book holds", {"cupboard"}, 100, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Book running, fresh;
    running.pictures["bed"] = picture("bed", 100, 50, "<svg id='old bed'/>");
    running.pictures["lamp"] = picture("lamp", 10, 40, "<svg id='old lamp'/>");
    const Picture* bed = running.pictures["bed"].get();
    fresh.pictures["bed"] = picture("bed", c.bedWidth, 50, "<svg id='new bed'/>");
    fresh.pictures["lamp"] = picture("lamp", 10, 40, "<svg id='new lamp'/>");
    if (c.withDoor) fresh.pictures["door"] = picture("door", 10, 10, "<svg id='door'/>");
    EXPECT_EQ(takePictures(running, fresh, c.names), c.taken);
    // The running book keeps its Picture objects (its clips point at them); only what was
    // named changes, and nothing at all when the change is not taken.
    EXPECT_EQ(running.pictures["bed"].get(), bed);
    const bool bedTaken = c.taken && c.names[0] == "bed";
    EXPECT_EQ(bed->svg, bedTaken ? "<svg id='new bed'/>" : "<svg id='old bed'/>");
    EXPECT_EQ(running.pictures["lamp"]->svg, "<svg id='old lamp'/>");
    EXPECT_EQ(running.pictures.count("door"), 0u);
  }
}

}  // namespace
}  // namespace hideaway::test
