// The check every picture passes at load: the book's own art passes it whole, and each way a
// picture could crash, hang or swamp the renderer is refused in one line naming the element.
#include "runtime/picture_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/limits.h"

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

// Each byte is pushed in at the low end of `bits`, and six bits at a time are taken from the top
// of the `held` bits not yet written. Older bits shift out of the unsigned value harmlessly,
// because the mask of 63 keeps only the six wanted. The byte "M" (0x4D) gives index 19, "T", and
// leaves two bits, 01.
std::string base64(const std::string& bytes) {
  static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned bits = 0;
  int held = 0;
  // The bytes are read as unsigned char because a negative char, such as 0x89 where char is
  // signed, would set all the bits above it and spoil those still held.
  for (unsigned char c : bytes) {
    bits = (bits << 8) | c, held += 8;
    while (held >= 6) out += a[(bits >> (held -= 6)) & 63];
  }
  // Two or four bits may be left over; they are moved up to fill a group of six with zeros below.
  // For "M" the leftover 01 becomes 16, "Q", and the padding then makes the length a multiple of
  // four: "TQ==".
  if (held) out += a[(bits << (6 - held)) & 63];
  while (out.size() % 4) out += '=';
  return out;
}
// Writes the highest of the `bytes` low bytes first and silently drops whatever lies above them:
// 60000 in two bytes is EA 60, but 65536 would come out as 00 00.
std::string bigEndian(unsigned v, int bytes) {
  std::string out;
  for (int k = bytes - 1; k >= 0; --k) out += char((v >> (8 * k)) & 0xff);
  return out;
}
// The head of a PNG declaring its size (all the check reads), as a data: URI.
std::string pngUri(unsigned w, unsigned h) {
  // Pieces holding zero bytes need their explicit lengths, since a string built from a bare
  // literal ends at the first zero. The 13 is the length of the IHDR data: four bytes of width,
  // four of height and the five that follow. Zeros fill the checksum's place, so this head suits
  // only a reader that does not verify it.
  std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13, 4) + "IHDR" +
                    bigEndian(w, 4) + bigEndian(h, 4) + std::string("\x08\x06\0\0\0", 5) +
                    std::string(4, '\0') + std::string(64, '\0');
  return "data:image/png;base64," + base64(png);
}
// The head of a JPEG: an application segment, then the frame header with its size.
std::string jpegUri(unsigned w, unsigned h) {
  // The segment length of 16 counts its own two bytes, which leaves 14 of filler to step over
  // before the frame header. Height comes before width here, the reverse of PNG, and each has two
  // bytes, so neither side can exceed 65535.
  std::string jpg = std::string("\xFF\xD8\xFF\xE0", 4) + bigEndian(16, 2) + std::string(14, 'j') +
                    std::string("\xFF\xC0", 2) + bigEndian(17, 2) + "\x08" + bigEndian(h, 2) +
                    bigEndian(w, 2) + std::string(12, '\0');
  return "data:image/jpeg;base64," + base64(jpg);
}

std::string svg(const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">" + body +
         "</svg>";
}
std::string repeat(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}
// Ten groups, each using the one before ten times: 10^10 elements drawn from 100 written.
std::string useFanOut() {
  // Each group refers only to the one before it, so there is no cycle and the references go just
  // ten deep. It is the multiplying that must be caught: u9 reaches the rect of u0 10^9 times.
  std::string defs = "<g id=\"u0\"><rect width=\"1\" height=\"1\"/></g>";
  for (int i = 1; i < 10; ++i)
    defs += "<g id=\"u" + std::to_string(i) + "\">" +
            repeat("<use href=\"#u" + std::to_string(i - 1) + "\"/>", 10) + "</g>";
  return svg("<defs>" + defs + "</defs><use href=\"#u9\"/>");
}

TEST(PictureCheck, EveryPictureOfTheBookPasses) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(HIDEAWAY_CONTENT_DIR) / "pictures")) {
    // Files of other types in the folder are passed over and do not count as checked.
    if (entry.path().extension() != ".svg") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    PictureFacts facts;
    std::string error;
    EXPECT_TRUE(checkPicture(bytes.str(), facts, error)) << entry.path() << ": " << error;
    ++checked;
  }
  // Without this, a folder holding no SVG would pass with nothing tested.
  EXPECT_GT(checked, 0);
}

TEST(PictureCheck, WhatTheArtMayHoldPasses) {
  // These guard against a check that is too strict. In the path, "0110 10" is legal shorthand: the
  // two arc flags, 0 and 1, need no separator before the end point 10 10.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"shapes, a gradient and text",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- art -->\n" +
           svg("<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#fff\"/>"
               "<stop offset=\"100%\" stop-color=\"rgb(1, 2, 3)\"/></linearGradient></defs>"
               "<g transform=\"translate(4 5) scale(2) rotate(30 1 1)\"><path d=\"M0 0L10 10z"
               "a5 5 0 0110 10\" fill=\"url(#g)\"/><text font-size=\"40\">Tom &amp; Ann</text></g>")},
      {"a soft shadow",
       svg("<filter id=\"f\" x=\"-20%\" width=\"140%\"><feGaussianBlur stdDeviation=\"16\"/>"
           "</filter><rect width=\"10\" height=\"10\" filter=\"url(#f)\"/>")},
      {"a turbulence of few octaves",
       svg("<filter id=\"f\"><feTurbulence baseFrequency=\"0.05\" numOctaves=\"4\"/></filter>"
           "<rect width=\"10\" height=\"10\" filter=\"url(#f)\"/>")},
      {"embedded PNG and JPEG of modest size",
       svg("<image width=\"50\" height=\"50\" href=\"" + pngUri(512, 512) + "\"/><image xlink:href=\"" +
           jpegUri(640, 480) + "\"/>")},
      {"a few uses", svg("<defs><circle id=\"c\" r=\"3\"/></defs>" + repeat("<use href=\"#c\"/>", 20))},
  };
  for (const auto& [what, text] : cases) {
    PictureFacts facts;
    std::string error;
    EXPECT_TRUE(checkPicture(text, facts, error)) << what << ": " << error;
  }
  PictureFacts facts;
  std::string error;
  ASSERT_TRUE(checkPicture(svg("<g transform=\"scale(3)\"><text font-size=\"20\">a</text></g>"),
                           facts, error));
  // The size reported is the one after transforms: 20 magnified by 3.
  EXPECT_DOUBLE_EQ(facts.fontPixels, 60);
}

TEST(PictureCheck, WhatCouldCrashHangOrSwampTheRendererIsRefused) {
  struct Case {
    const char* what;
    std::string svg;
    // Pieces that must all occur in the message. Several spell out a bound, such as 64 stops or
    // 20000 elements, so changing a bound means changing them too.
    std::vector<std::string> expect;
  };
  // Repeated 100 times this passes the bound on stops alone; repeated 10000 times it passes the
  // bound on elements as well, and that is the message expected then.
  const std::string tenStops = repeat("<stop offset=\"0.5\"/>", 10);
  // Some cases break a bound only in total: five nested scales of 10 magnify 100000 times, and 16
  // blurs used by five shapes make 80 filter steps.
  const std::vector<Case> cases = {
      {"a font of 10^9", svg("<text font-size=\"1e9\">a</text>"), {"line 1", "<text>", "font-size"}},
      {"a font magnified past the bound",
       svg("<g transform=\"scale(100)\"><text font-size=\"100\">a</text></g>"), {"<text>", "10000 pixels"}},
      {"magnified past the bound",
       svg(repeat("<g transform=\"scale(10)\">", 5) + "<rect width=\"1\" height=\"1\"/>" +
           repeat("</g>", 5)),
       {"magnified more than 10000"}},
      {"turbulence of 10^6 octaves",
       svg("<filter id=\"f\"><feTurbulence numOctaves=\"1000000\"/></filter>"
           "<rect width=\"566\" height=\"292\" filter=\"url(#f)\"/>"),
       {"<feTurbulence>", "numOctaves"}},
      {"an embedded PNG of 30000 x 30000", svg("<image width=\"50\" height=\"50\" href=\"" + pngUri(30000, 30000) + "\"/>"),
       {"<image>", "30000 x 30000"}},
      {"an embedded JPEG of 60000 x 60000", svg("<image href=\"" + jpegUri(60000, 60000) + "\"/>"),
       {"<image>", "60000 x 60000"}},
      {"embedded images past the bound together",
       svg(repeat("<image href=\"" + pngUri(4096, 4096) + "\"/>", 2)), {"embeds images"}},
      {"an image from a file", svg("<image href=\"/etc/passwd\"/>"), {"<image>", "data: PNG or JPEG"}},
      {"an SVG embedded as an image", svg("<image href=\"data:image/svg+xml;base64,PHN2Zz4=\"/>"),
       {"<image>"}},
      {"1000 gradient stops",
       svg("<linearGradient id=\"g\">" + repeat(tenStops, 100) + "</linearGradient>"),
       {"<linearGradient id=\"g\">", "more than 64 stops"}},
      {"100000 gradient stops",
       svg("<linearGradient id=\"g\">" + repeat(tenStops, 10000) + "</linearGradient>"),
       {"more than 20000 elements"}},
      {"a use fan-out of 10^10", useFanOut(), {"more than 20000 elements"}},
      {"a chain of 150 uses, each defined apart", [] {
         // The uses are written side by side, so the markup itself stays shallow and only
         // following the references goes deep. c149 is written first and points ahead to the rect
         // c150; every other use points back to one already written.
         std::string defs;
         for (int i = 149; i >= 0; --i)
           defs += "<use id=\"c" + std::to_string(i) + "\" href=\"#c" + std::to_string(i + 1) + "\"/>";
         return svg("<defs>" + defs + "<rect id=\"c150\" width=\"1\" height=\"1\"/></defs><use href=\"#c0\"/>");
       }(), {"references nested more than 128 deep"}},
      {"a use of itself", svg("<g id=\"a\"><use href=\"#a\"/></g>"), {"refers to itself"}},
      {"a clip path that clips itself",
       svg("<clipPath id=\"c\" clip-path=\"url(#c)\"><rect width=\"1\" height=\"1\"/></clipPath>"),
       {"refers to itself"}},
      {"filters run past the bound",
       svg("<filter id=\"f\">" + repeat("<feGaussianBlur stdDeviation=\"1\"/>", 16) + "</filter>" +
           repeat("<rect width=\"1\" height=\"1\" filter=\"url(#f)\"/>", 5)),
       {"filter steps"}},
      {"a blur past the bound", svg("<filter id=\"f\"><feGaussianBlur stdDeviation=\"1e6\"/></filter>"),
       {"<feGaussianBlur>", "stdDeviation"}},
      {"a stroke cut into 10^12 dashes",
       svg("<path d=\"M0 0H1000000\" stroke=\"#000\" stroke-dasharray=\"0.000001\"/>"),
       {"<path>", "stroke-dasharray"}},
      {"a pattern", svg("<pattern id=\"p\" width=\"0.001\" height=\"0.001\"/>"), {"<pattern id=\"p\">"}},
      {"a filter step with a cost of its own size",
       svg("<filter id=\"f\"><feConvolveMatrix order=\"3000\"/></filter>"), {"<feConvolveMatrix>"}},
      {"a script", svg("<script>alert(1)</script>"), {"<script>"}},
      {"a style sheet", svg("<rect style=\"font-size:1e9\" width=\"1\" height=\"1\"/>"), {"<rect>", "style"}},
      {"an SVG inside the picture", svg("<svg width=\"1\" height=\"1\"/>"), {"an SVG inside"}},
      {"an entity of a doctype",
       "<!DOCTYPE svg [<!ENTITY a \"aaaa\">]>" + svg("<text>&a;</text>"), {"doctype"}},
      {"a number past the bound", svg("<rect x=\"1e300\" width=\"1\" height=\"1\"/>"), {"<rect>", "x"}},
      {"a number that is no number", svg("<rect x=\"inf\" width=\"1\" height=\"1\"/>"), {"<rect>", "x"}},
      {"path data with a huge number", svg("<path d=\"M0 0L1e300 0\"/>"), {"<path>", "d"}},
      {"nesting past the bound", svg(repeat("<g>", 40) + repeat("</g>", 40)), {"nested more than 32"}},
      {"an invalid UTF-8 byte", svg("<text>a\xff</text>"), {"line 1", "not UTF-8"}},
      {"a control character", svg("<text>a\x01</text>"), {"control character"}},
      {"elements that do not close", svg("<g><rect>"), {"closes nothing"}},
      {"not an SVG", "<html/>", {"not an SVG"}},
  };
  for (const Case& k : cases) {
    PictureFacts facts;
    std::string error;
    EXPECT_FALSE(checkPicture(k.svg, facts, error)) << k.what;
    // A refusal must stay one short line even when the picture is huge, as with the 100000 stops.
    EXPECT_EQ(error.find('\n'), std::string::npos) << k.what << ": " << error;
    EXPECT_LT(error.size(), 300u) << k.what << ": " << error;
    for (const std::string& piece : k.expect)
      EXPECT_NE(error.find(piece), std::string::npos) << k.what << ": " << error;
  }
}

TEST(PictureCheck, NamesTheLineOfTheElement) {
  PictureFacts facts;
  std::string error;
  EXPECT_FALSE(checkPicture("<svg width=\"9\" height=\"9\">\n<g>\n\n<circle r=\"-1\"/></g></svg>",
                            facts, error));
  // Searching backwards from position 0 can match only at the very start, so the message must
  // begin with this text.
  EXPECT_EQ(error.rfind("line 4: <circle>: r", 0), 0u) << error;
}

}  // namespace
}  // namespace hideaway::test
