/*
 * Places a text's words in pixels, using whatever widths the caller's measure function reports.
 * layoutWords does the wrapping, and layoutText and wordTargets both build on its boxes, so
 * picture and touch targets agree when given the same measure and scale. Boxes leave the margin
 * out; layoutText's size and markerOf's result include it.
 */
#include "app/text_layout.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace hideaway {

int lineHeight(const TextStyle& t, double ppu) {
  return std::max(1, int(std::lround(t.size * 1.3 * ppu)));
}

std::vector<WordBox> layoutWords(const MeasureWord& measure, const TextStyle& text, double ppu) {
  std::vector<WordBox> out;
  int space = 0, h = 0;
  measure(" ", space, h);
  int maxWidth = int(std::lround(text.width * ppu));
  int lh = lineHeight(text, ppu);
  int x = 0, y = 0;
  std::istringstream lines(text.text);
  // A line break in the words starts a new line as well.
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    for (std::string w; words >> w;) {
      int ww = 0, wh = 0;
      measure(w, ww, wh);
      // With width 100 and a space of 5, a word of 60 leaves x at 65, so one of 40 would end at
      // 105 and wraps. A word wider than the width stays on its line when x is 0, rather than
      // leaving an empty one above.
      if (x > 0 && x + ww > maxWidth) x = 0, y += lh;
      out.push_back({w, x, y, ww, wh});
      x += ww + space;
    }
    x = 0;
    y += lh;
  }
  return out;
}

TextLayout layoutText(const MeasureWord& measure, const TextStyle& text, double ppu) {
  TextLayout l;
  l.words = layoutWords(measure, text, ppu);
  // The low byte is the marker's alpha: a fully transparent marker needs no room. At size 24 and
  // ppu 1 the margin is 5, enough for markerOf's pad of 3.84.
  l.margin = (text.markColour & 255) ? int(std::ceil(text.size * ppu * 0.2)) : 0;
  int w = std::max(1, int(std::lround(text.width * ppu)));
  int h = lineHeight(text, ppu);
  for (const WordBox& b : l.words) w = std::max(w, b.x + b.w), h = std::max(h, b.y + b.h);
  l.width = w + 2 * l.margin;
  l.height = h + 2 * l.margin;
  return l;
}

std::vector<Rect> wordTargets(const MeasureWord& measure, const TextStyle& text, double ppu) {
  int space = 0, h = 0;
  measure(" ", space, h);
  const double line = lineHeight(text, ppu);
  std::vector<Rect> out;
  for (const WordBox& b : layoutWords(measure, text, ppu))
    out.push_back({(b.x - space / 2.0) / ppu, b.y / ppu, (b.w + space) / ppu, line / ppu});
  return out;
}

MarkerBox markerOf(const WordBox& b, const TextStyle& text, double ppu, int margin) {
  const double pad = text.size * ppu * 0.16;
  return {margin + b.x - pad, margin + b.y + b.h * 0.08, b.w + 2 * pad, b.h * 0.9};
}

}  // namespace hideaway
