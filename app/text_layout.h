#pragma once
// How a text clip's words are laid out, the same in the window (SDL2_ttf, app/text.h) and on the
// web page (the browser's canvas): words one by one, a space between them, a new line when the
// next word would pass the width (and at a line break in the words), lines 1.3 times the size
// apart. The picture of a text hangs out by a margin round the words, room for the lit word's
// marker, so that no word moves when one lights. No SDL: each front end measures words with its
// own font.

#include <functional>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace hideaway {

// A word's box in pixels, from the text's top-left corner.
struct WordBox {
  std::string word;
  int x = 0, y = 0, w = 0, h = 0;
};

// A word's width and height in pixels, in the font at the text's size.
using MeasureWord = std::function<void(const std::string& word, int& w, int& h)>;

struct TextLayout {
  std::vector<WordBox> words;
  int margin = 0;             // round the words, on every side
  int width = 0, height = 0;  // the whole picture, margins included
};

int lineHeight(const TextStyle& text, double pixelsPerUnit);
std::vector<WordBox> layoutWords(const MeasureWord& measure, const TextStyle& text,
                                 double pixelsPerUnit);
TextLayout layoutText(const MeasureWord& measure, const TextStyle& text, double pixelsPerUnit);

// Each word's touch target in design units, from the text's top-left corner: the word as laid
// out at `pixelsPerUnit`, reaching half a space to either side and its whole line's height, so
// that no touch on the text falls between two words (tools/make_word_content.py writes the
// same boxes at the design size into the content).
std::vector<Rect> wordTargets(const MeasureWord& measure, const TextStyle& text,
                              double pixelsPerUnit);

// The lit word's marker (a rounded highlighter's stroke, a little wider than the word, from
// above its letters' tops to below the baseline) in the picture's pixels: x y w h, its corners'
// radius 0.3 of its height.
struct MarkerBox {
  double x = 0, y = 0, w = 0, h = 0;
};
MarkerBox markerOf(const WordBox& word, const TextStyle& text, double pixelsPerUnit, int margin);

}  // namespace hideaway
