// The web build measures pictures from their root element; it must agree with librsvg on every
// picture of the book, and refuse what librsvg refuses.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/media.h"
#include "runtime/svg_size.h"
#include "support/file_text.h"

namespace hideaway {
namespace {

// Measures each picture with both readers and compares the results exactly, with no tolerance,
// since both are to arrive at the same number.
TEST(SvgSize, AgreesWithLibrsvgOnEveryPictureOfTheBook) {
  int seen = 0;
  for (const auto& e : std::filesystem::directory_iterator(HIDEAWAY_CONTENT_DIR "/pictures")) {
    if (e.path().extension() != ".svg") continue;
    std::string svg = test::fileText(e.path());
    Size native, web;
    std::string why;
    // These are fatal because a size that was not read is not worth comparing; the comparisons
    // below are not, so one run lists every picture that differs.
    ASSERT_TRUE(measureSvg(svg, native, why)) << e.path() << ": " << why;
    ASSERT_TRUE(readSvgSize(svg, web, why)) << e.path() << ": " << why;
    EXPECT_EQ(web.width, native.width) << e.path();
    EXPECT_EQ(web.height, native.height) << e.path();
    ++seen;
  }
  // Without this, a folder holding no SVG files would let the test pass having compared nothing.
  EXPECT_GT(seen, 0);
}

// The cases vary what may surround the size: either kind of quote, a px suffix, an XML declaration
// and a comment before the root, a byte order mark, and line breaks between attributes.
TEST(SvgSize, ReadsTheRootElementsSize) {
  struct Case {
    const char* svg;
    double width, height;
  } cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="48"></svg>)", 96, 48},
      {"<?xml version=\"1.0\"?>\n<!-- art -->\n<svg width='10.5px' height='2'/>\n", 10.5, 2},
      {"\xEF\xBB\xBF<svg\n width=\"3\"\n height=\"4\"><g/></svg>\n\n", 3, 4},
  };
  for (const Case& c : cases) {
    Size size;
    std::string why;
    ASSERT_TRUE(readSvgSize(c.svg, size, why)) << c.svg << ": " << why;
    EXPECT_EQ(size.width, c.width) << c.svg;
    EXPECT_EQ(size.height, c.height) << c.svg;
  }
}

// Each text must fail in both readers, which ties the list to what librsvg really does. Besides
// broken or cut-off text, it holds roots without an absolute size (a viewBox alone, percentages)
// and one whose name merely begins with "svg".
TEST(SvgSize, RefusesWhatLibrsvgRefuses) {
  const char* cases[] = {
      "",
      "garbage",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96"><rect width="1")",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" he)",
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 9 9"></svg>)",
      R"(<svg width="50%" height="50%"></svg>)",
      R"(<svgx width="5" height="5"></svgx>)",
  };
  for (const char* svg : cases) {
    Size size;
    std::string native, web;
    EXPECT_FALSE(readSvgSize(svg, size, web)) << svg;
    // A refusal must also say why; the string is new for each case, so an earlier message cannot
    // satisfy this.
    EXPECT_FALSE(web.empty()) << svg;
    EXPECT_FALSE(measureSvg(svg, size, native)) << svg;
  }
}

}  // namespace
}  // namespace hideaway
