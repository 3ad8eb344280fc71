// The narration's content: the words shown, the step frames lit and the voices heard come
// from content/story.json and agree; a book missing a page's clips or frames does not load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/real_book.h"
#include "narration/narration_run.h"
#include "narration/pages.h"
#include "support/temp_content.h"

namespace hideaway::test {
namespace {

// Splits on runs of whitespace, so line breaks or double spaces in a clip's text do not alter the
// list, and a blank text gives an empty one.
std::vector<std::string> split(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

TEST(NarrationContent, TheStoryTheHighlightsTheTextClipsAndTheVoicesAgree) {
  const Book& book = realBook();
  auto pages = narrationPages();
  ASSERT_EQ(story().size(), pages.size());
  for (const NarrationPage& page : pages) {
    SCOPED_TRACE("page " + std::to_string(page.page));
    // Pages count from 1 and the story's entries from 0. The assertion that follows ends the test
    // if the two lists are not in the same order, since every later check would compare different
    // pages.
    const StoryPage& told = story()[page.page - 1];
    ASSERT_EQ(told.page, page.page);
    EXPECT_EQ(told.steps, std::vector<int>(page.steps.begin(), page.steps.end()))
        << "the voice is made on the story's steps";
    EXPECT_EQ(told.last, page.last);
    EXPECT_EQ(page.unlight, page.last - 1);

    // Frame 1 shows no word lit, frame k + 1 word k, all of the story's words.
    const Symbol* text = book.symbol(page.textClass);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->frames, page.words() + 1);
    for (int frame = 1; frame <= text->frames; ++frame) {
      // One text placement must span each frame: with none the words would vanish for a tick, with
      // two they would be drawn over each other. The reads of shown[0] rely on the count being
      // checked first.
      std::vector<const Placement*> shown;
      for (const Placement& p : text->placements)
        if (p.kind == NodeKind::Text && p.spans(frame)) shown.push_back(&p);
      ASSERT_EQ(shown.size(), 1u) << "frame " << frame;
      EXPECT_EQ(shown[0]->text.lit, frame - 1) << "frame " << frame;
      EXPECT_EQ(split(shown[0]->text.text), told.words) << "frame " << frame;
    }

    // The voice spans the clip from frame 1 and lasts until its last frame is entered.
    const Symbol* clip = book.symbol(page.clipClass);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frames, page.last);
    ASSERT_EQ(clip->sounds.size(), 1u);
    const SoundPlacement& voice = clip->sounds[0];
    EXPECT_EQ(voice.file, voiceFile(page.page));
    EXPECT_EQ(voice.from, 1);
    EXPECT_EQ(voice.to, page.last);
    EXPECT_FALSE(voice.loop);
    ASSERT_NE(voice.sound, nullptr);
    // The last frame is entered after last - 1 ticks, so a clip of 100 frames needs a voice of
    // exactly 99 ticks of samples.
    EXPECT_EQ(voice.sound->data().frames, std::int64_t(page.last - 1) * book.samplesPerTick());
  }
}

// The repo's content/ copied, with narration.json changed by `edit`; the load's error.
std::string loadErrorWith(const std::function<void(nlohmann::json&)>& edit) {
  TempContent c;
  // The edit is made to a copy, so the repo's content stays as it is for the other tests. Files
  // already in the temporary directory are replaced instead of making the copy throw.
  std::filesystem::copy(HIDEAWAY_CONTENT_DIR, c.dir(),
                        std::filesystem::copy_options::recursive |
                            std::filesystem::copy_options::overwrite_existing);
  nlohmann::json j;
  std::ifstream(c.dir() / "narration.json") >> j;
  edit(j["symbols"]);
  // The unnamed stream is flushed and closed at the end of this statement, so openBook reads a
  // complete file.
  std::ofstream(c.dir() / "narration.json") << j.dump(1);
  try {
    openBook(c.dir());
  } catch (const ContentError& e) {
    // Only a ContentError is turned into text; an exception of another type leaves the function
    // and fails the test.
    return e.what();
  }
  return "";
}

TEST(NarrationContent, ABookMissingAPagesClipsOrFramesFailsToLoadSayingWhat) {
  // FAIL() returns no value, so the lambda must be void and the erase is cast to match. It returns
  // right after erasing because the erase invalidates the loop's iterator.
  auto withoutChild = [](nlohmann::json& children, const std::string& name) {
    for (auto it = children.begin(); it != children.end(); ++it)
      if (it->value("name", "") == name) return void(children.erase(it));
    FAIL() << "no child " << name;
  };
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    std::vector<std::string> said;
  };
  for (const Case& c : std::vector<Case>{
           {"a page's text clip",
            [&](nlohmann::json& s) { withoutChild(s["megatext_60"]["children"], "narr05"); },
            {"narration.json", "missing child", "narr05"}},
           {"the buttons' button",
            [&](nlohmann::json& s) { withoutChild(s["narrbutton"]["children"], "butt"); },
            {"narration.json", "missing child", "butt"}},
           {"a lit frame of a text clip",
            [](nlohmann::json& s) {
              // Nine frames are the unlit one and eight words, so eight frames are one word short.
              s["narrtext04"]["frames"] = 8;  // and its last word's frame gone with it
              s["narrtext04"]["children"].erase(s["narrtext04"]["children"].size() - 1);
            },
            {"narration.json", "narrtext04", "has 8 frames, needs at least 9"}},
           {"a narration clip's last frame",
            [](nlohmann::json& s) {
              // Index 5 is page 6. The sound's span is shortened along with the clip, so it does
              // not reach past the new last frame and the clip's length is what the load objects
              // to.
              const int last = narrationPages()[5].last;
              s["blopper6_36"]["frames"] = last - 1;
              s["blopper6_36"]["sounds"][0]["span"] = {1, last - 1};
            },
            {"narration.json", "blopper6_36",
             "needs at least " + std::to_string(narrationPages()[5].last)}},
       }) {
    SCOPED_TRACE(c.what);
    std::string error = loadErrorWith(c.edit);
    ASSERT_FALSE(error.empty()) << "the book loaded";
    // The fragments are looked for one by one, so the wording between them may change as long as
    // the file, the clip and the fault are named.
    for (const std::string& s : c.said) EXPECT_NE(error.find(s), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace hideaway::test
