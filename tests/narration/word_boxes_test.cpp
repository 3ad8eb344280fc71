// Each page's words to tap lie where the window draws the words. The window tells the stage
// where it draws them at its size (app/word_targets.h), and a touch anywhere on a drawn word,
// at every device profile's scale, lands on that word's clip. The content's own boxes, for
// front ends that do not say (the runner, the web page), are laid out at the design size
// (tools/make_word_content.py, from the font's own widths); at other sizes a line's words drift
// a few units from them, so for those: the middle of each word as drawn lies in its own box and
// in no other, and at the iPad's, the design size, its box spans nearly all of it.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "app/text.h"
#include "app/word_targets.h"
#include "narration/narration_run.h"
#include "narration/pages.h"
#include "support/real_book.h"

namespace hideaway::test {
namespace {

// Page N's text as frame 1 shows it, and its words' hit boxes, word 1 first.
struct PageWords {
  const TextStyle* text = nullptr;
  Point at;  // where the text stands in its clip
  std::vector<Rect> boxes;
  std::vector<Point> boxAt;  // where each word clip stands
};

PageWords pageWords(const NarrationPage& page) {
  PageWords out;
  const Symbol* s = realBook().symbol(page.textClass);
  if (!s) return out;
  for (const Placement& p : s->placements) {
    if (p.kind == NodeKind::Text && p.spans(1)) {
      out.text = &p.text;
      out.at = {p.keys[0].transform.x, p.keys[0].transform.y};
    }
    if (p.kind == NodeKind::Clip && p.name.rfind("word", 0) == 0 && p.symbol->hitArea) {
      out.boxes.push_back(*p.symbol->hitArea);
      out.boxAt.push_back({p.keys[0].transform.x, p.keys[0].transform.y});
    }
  }
  return out;
}

TEST(WordBoxes, EachWordIsTappedWhereTheWindowDrawsIt) {
  const std::string font = bookFontPath();
  if (font.empty()) GTEST_SKIP() << "no book font installed";
  ASSERT_EQ(TTF_Init(), 0);
  // The window's pixels per design unit: the iPad's 1024 x 768, the two phones' 640 high
  // (1136 x 640 and 960 x 640), and a window twice the iPad's.
  const std::vector<std::pair<const char*, double>> scales = {
      {"ipad", 1.0}, {"iphone5 and ipod", 640.0 / 768}, {"a large window", 2.0}};
  for (const NarrationPage& page : narrationPages()) {
    const PageWords words = pageWords(page);
    ASSERT_TRUE(words.text) << page.textClass;
    ASSERT_EQ(int(words.boxes.size()), page.words()) << page.textClass << ": a clip a word";
    for (const auto& [profile, scale] : scales) {
      TTF_Font* f =
          TTF_OpenFont(font.c_str(), std::max(1, int(std::lround(words.text->size * scale))));
      ASSERT_TRUE(f);
      const std::vector<WordBox> drawn = layoutWords(f, *words.text, scale);
      TTF_CloseFont(f);
      ASSERT_EQ(drawn.size(), words.boxes.size()) << page.textClass << " " << profile;
      for (std::size_t k = 0; k < drawn.size(); ++k) {
        SCOPED_TRACE(page.textClass + " word " + std::to_string(k + 1) + " '" + drawn[k].word +
                     "' at " + profile);
        // The drawn word in the text clip's units, and its box there.
        const WordBox& d = drawn[k];
        const Rect word{words.at.x + d.x / scale, words.at.y + d.y / scale, d.w / scale,
                        d.h / scale};
        Rect box = words.boxes[k];
        box.x += words.boxAt[k].x;
        box.y += words.boxAt[k].y;
        EXPECT_TRUE(box.contains(word.centre()));
        const double covered =
            std::min(word.x + word.width, box.x + box.width) - std::max(word.x, box.x);
        if (scale == 1.0) {
          EXPECT_GE(covered, 0.85 * word.width) << "of its width " << word.width;
        }
        // And no other word's box holds its middle.
        for (std::size_t j = 0; j < drawn.size(); ++j) {
          if (j == k) continue;
          Rect other = words.boxes[j];
          other.x += words.boxAt[j].x;
          other.y += words.boxAt[j].y;
          EXPECT_FALSE(other.contains(word.centre())) << "word " << j + 1 << "'s box";
        }
      }
    }
  }
}

TEST(WordBoxes, TheWindowsWordsAreTouchedWhereverTheyAreDrawn) {
  const std::string font = bookFontPath();
  if (font.empty()) GTEST_SKIP() << "no book font installed";
  ASSERT_EQ(TTF_Init(), 0);
  FontWordTargets targets;
  for (double scale : {1.0, 640.0 / 768, 2.0}) {
    NarrationRun run;
    run.stage.setWordTargets(targets.at(scale));
    for (const NarrationPage& page : narrationPages()) {
      // At the page's own stop, where the reader sees its words.
      run.toStop(page.page + 1);
      const PageWords words = pageWords(page);
      ASSERT_TRUE(words.text);
      TTF_Font* f =
          TTF_OpenFont(font.c_str(), std::max(1, int(std::lround(words.text->size * scale))));
      ASSERT_TRUE(f);
      const std::vector<WordBox> drawn = layoutWords(f, *words.text, scale);
      TTF_CloseFont(f);
      ClipRef text = run.text(page.page);
      for (std::size_t k = 0; k < drawn.size(); ++k) {
        const WordBox& d = drawn[k];
        const std::string want = textName(page.page) + ".word" + std::to_string(k + 1);
        // Its first and last pixel's middles, and its middle, half-way down.
        for (double px : {d.x + 0.5, d.x + d.w / 2.0, d.x + d.w - 0.5}) {
          const Point at =
              text.toStage({words.at.x + px / scale, words.at.y + (d.y + d.h / 2.0) / scale});
          ClipRef hit = run.stage.hitTest(at);
          if (hit.parent() == text && std::string(hit.name()) == "word" + std::to_string(k + 1))
            continue;
          // Or the scene's own target under the word, which the word yields to: what the
          // touch finds with the text layer taking none.
          ClipRef layer = text.parent();
          layer.setInputChildren(false);
          layer.setInput(false);
          ClipRef under = run.stage.hitTest(at);
          layer.setInput(true);
          layer.setInputChildren(true);
          EXPECT_TRUE(hit && hit == under)
              << want << " '" << d.word << "' at " << scale << ", pixel " << px << ": "
              << run.stage.pathOf(hit.id()) << " takes it";
        }
      }
    }
    run.stage.setWordTargets({});
  }
}

}  // namespace
}  // namespace hideaway::test
