/*
 * Reads the narration entries of a book's content into page records ordered by page number, and
 * builds the clip and file names that belong to a page.
 */
#include "narration/pages.h"

#include <algorithm>

#include "runtime/kind_params.h"

namespace hideaway {

namespace {
// Keeps the last two digits: 7 gives "07", but 123 would give "23", so pages up to 99 have
// distinct names.
std::string twoDigits(int n) { return {char('0' + n / 10 % 10), char('0' + n % 10)}; }
}  // namespace

NarrationPage readNarrationPage(const std::string& clipClass, KindParams& p) {
  NarrationPage page;
  page.page = p.wholeRequired("page", 1, 99);
  page.clipClass = clipClass;
  page.textClass = "narrtext" + twoDigits(page.page);
  page.last = p.wholeRequired("last", 2, 1000000);
  page.unlight = page.last - 1;
  // With last = 20 the text is unlit on frame 19, so steps may lie on frames 1 to 18.
  page.steps = p.wholes("steps", 1, page.unlight - 1);
  // Equal neighbours fail too: {4, 4} would light two words on one frame.
  for (std::size_t i = 1; i < page.steps.size(); ++i)
    if (page.steps[i] <= page.steps[i - 1])
      p.fail("steps", "must rise, one frame per word");
  return page;
}

std::vector<NarrationPage> narrationPagesOf(const Book& book) {
  std::vector<NarrationPage> pages;
  for (const auto& [cls, s] : book.symbols)
    if (s->behaviour && s->behaviour->kind == "narration") {
      KindParams p(*s->behaviour->params, book.where(*s));
      pages.push_back(readNarrationPage(cls, p));
    }
  std::sort(pages.begin(), pages.end(),
            [](const NarrationPage& a, const NarrationPage& b) { return a.page < b.page; });
  return pages;
}

std::string textName(int page) { return "narr" + twoDigits(page); }
std::string buttonName(int page) { return "sound" + twoDigits(page); }
std::string voiceFile(int page) { return "sounds/narration/page" + twoDigits(page) + ".ogg"; }

}  // namespace hideaway
