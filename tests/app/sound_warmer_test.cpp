// The window's sound decoder: sounds decoded ahead on a thread of their own, in the order a run
// reaches them, give the very samples a decode on first play gives.
#include <gtest/gtest.h>

#include "app/sound_warmer.h"
#include "book/open_book.h"
#include "support/ogg_bytes.h"
#include "support/temp_content.h"

namespace hideaway::test {
namespace {

std::vector<std::string> filesOf(const std::vector<const Sound*>& sounds) {
  std::vector<std::string> files;
  for (const Sound* s : sounds) files.push_back(s->file());
  return files;
}

// Sounds come by the earliest tick a run can start them, were every clip to play from its
// frame 1; a sound of two classes once; those of classes only behaviours place come last.
TEST(SoundWarmer, SoundsComeInTheOrderARunReachesThem) {
  struct Case {
    const char* what;
    const char* symbols;
    std::vector<std::string> order;  // the files, without "content/sounds/"
  };
  const std::vector<Case> cases = {
      {"the root's own first, a child's by its frame and its parent's",
       R"("r": {"frames": 10, "sounds": [{"file": "sounds/late.ogg", "span": [8, 10]},
                                         {"file": "sounds/root.ogg", "span": [1, 10]}],
                "children": [{"clip": "a"}, {"clip": "b", "span": [5, 10]}]},
          "a": {"frames": 20, "sounds": [{"file": "sounds/a.ogg", "span": [10, 20]}]},
          "b": {"sounds": [{"file": "sounds/b.ogg"}]},
          "unplaced": {"sounds": [{"file": "sounds/unplaced.ogg"}]})",
       {"root.ogg", "b.ogg", "late.ogg", "a.ogg", "unplaced.ogg"}},
      {"a class reached twice counts from its earlier place; a shared sound once",
       R"("r": {"frames": 30, "children": [{"clip": "deep", "span": [20, 30]}, {"clip": "mid"}]},
          "mid": {"frames": 5, "children": [{"clip": "deep", "span": [3, 5]}],
                  "sounds": [{"file": "sounds/shared.ogg", "span": [5, 5]}]},
          "deep": {"frames": 2, "sounds": [{"file": "sounds/shared.ogg", "span": [2, 2]},
                                           {"file": "sounds/deep.ogg", "span": [1, 2]}]})",
       {"deep.ogg", "shared.ogg"}},
  };
  for (const Case& k : cases) {
    TempContent c;
    c.write("book.json", std::string(R"({"root": "r", "symbols": {)") + k.symbols + "}}");
    for (const std::string& file : k.order) c.write("sounds/" + file, contentBytes("sounds/door.ogg"));
    std::unique_ptr<Book> book = openBook(c.dir());
    std::vector<std::string> expected;
    for (const std::string& file : k.order) expected.push_back("content/sounds/" + file);
    EXPECT_EQ(filesOf(soundsByReach(*book)), expected) << k.what;
  }
}

// The real book's sounds, decoded ahead while the book's own thread asks for them from the
// other end: every one decoded once, the same samples as a whole decode of its file.
TEST(SoundWarmer, DecodesAheadTheSamplesAFirstPlayWouldDecode) {
  std::unique_ptr<Book> book = openBook(HIDEAWAY_CONTENT_DIR);
  std::vector<const Sound*> order = soundsByReach(*book);
  ASSERT_EQ(order.size(), book->sounds.size());
  for (const Sound* s : order) ASSERT_FALSE(s->decoded()) << s->file();
  {
    SoundWarmer warmer(order);
    for (auto it = order.rbegin(); it != order.rend(); ++it) (*it)->data();
    warmer.finish();
  }
  for (const auto& [file, sound] : book->sounds) {
    SoundData whole;
    std::string why;
    ASSERT_TRUE(decodeOgg((book->dir / file.substr(std::string("content/").size())).string(),
                          48000, whole, why))
        << file << ": " << why;
    const SoundData& d = sound->data();
    EXPECT_EQ(d.frames, whole.frames) << file;
    EXPECT_EQ(d.channels, whole.channels) << file;
    EXPECT_TRUE(d.samples == whole.samples) << file;
  }
}

// Closing the window early stops the decoder after the sound under way; the rest still decode
// on their first play.
TEST(SoundWarmer, StoppedEarlyItLeavesTheRestToTheirFirstPlay) {
  std::unique_ptr<Book> book = openBook(HIDEAWAY_CONTENT_DIR);
  std::vector<const Sound*> order = soundsByReach(*book);
  { SoundWarmer warmer(order); }
  std::size_t undecoded = 0;
  for (const Sound* s : order) undecoded += !s->decoded();
  EXPECT_GT(undecoded, 0u) << "the decoder went on after it was stopped";
  for (const Sound* s : order) EXPECT_GT(s->data().frames, 0) << s->file();
}

}  // namespace
}  // namespace hideaway::test
