/*
 * Finds an SVG's pixel size by scanning its text, without an XML parser. readSvgSize steps past
 * the prolog, collects the root element's attributes into a map, checks that the document is
 * closed, and only then has the width and height read as numbers. A failure along the way leaves
 * `size` as it was and puts its reason in `error`.
 */
#include "runtime/svg_size.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

namespace hideaway {

namespace {
bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Past white space, the XML declaration, processing instructions, comments and a doctype.
std::size_t skipProlog(const std::string& s, std::size_t i) {
  if (s.compare(i, 3, "\xEF\xBB\xBF") == 0) i += 3;
  for (;;) {
    while (i < s.size() && space(s[i])) ++i;
    const char* close = nullptr;
    // The comment opening is tested before the plain "<!", or a comment holding a ">" would be cut
    // short there.
    if (s.compare(i, 2, "<?") == 0) close = "?>";
    else if (s.compare(i, 4, "<!--") == 0) close = "-->";
    else if (s.compare(i, 2, "<!") == 0) close = ">";
    if (!close) return i;
    std::size_t end = s.find(close, i + 2);
    if (end == std::string::npos) return std::string::npos;
    i = end + std::char_traits<char>::length(close);
  }
}

// A length in pixels: a number, optionally followed by "px".
bool pixels(const std::string& text, double& out) {
  const char* begin = text.c_str();
  char* end = nullptr;
  out = std::strtod(begin, &end);
  if (end == begin) return false;
  std::string unit(end);
  while (!unit.empty() && space(unit.back())) unit.pop_back();
  // "640px" and "640" both give 640, while "100%" and "0" are refused; a NaN fails the test above
  // 0.
  return (unit.empty() || unit == "px") && out > 0 && std::isfinite(out);
}
}  // namespace

bool readSvgSize(const std::string& s, Size& size, std::string& error) {
  std::size_t i = skipProlog(s, 0);
  if (i == std::string::npos || s.compare(i, 4, "<svg") != 0 ||
      (i + 4 < s.size() && !space(s[i + 4]) && s[i + 4] != '>' && s[i + 4] != '/')) {
    error = "not an SVG document";
    return false;
  }
  i += 4;
  std::map<std::string, std::string> attributes;
  bool closed = false;
  for (;;) {
    while (i < s.size() && space(s[i])) ++i;
    if (i >= s.size()) {
      error = "the SVG ends inside its root element";
      return false;
    }
    if (s[i] == '>') break;
    if (s.compare(i, 2, "/>") == 0) {
      closed = true;
      break;
    }
    std::size_t eq = s.find('=', i);
    if (eq == std::string::npos || eq + 1 >= s.size() || (s[eq + 1] != '"' && s[eq + 1] != '\'')) {
      error = "the SVG's root element is malformed";
      return false;
    }
    std::string name = s.substr(i, eq - i);
    while (!name.empty() && space(name.back())) name.pop_back();
    // The value ends at the same kind of quote that opened it, so it may hold the other kind or a
    // ">".
    std::size_t end = s.find(s[eq + 1], eq + 2);
    if (end == std::string::npos) {
      error = "the SVG ends inside its root element";
      return false;
    }
    attributes[name] = s.substr(eq + 2, end - eq - 2);
    i = end + 1;
  }
  if (!closed) {
    std::size_t last = s.find_last_not_of(" \t\r\n");
    if (last == std::string::npos || last < 5 || s.compare(last - 5, 6, "</svg>") != 0) {
      error = "the SVG ends before its closing tag";
      return false;
    }
  }
  double w = 0, h = 0;
  // Indexing the map makes an empty string for an absent attribute, which pixels() refuses as no
  // number.
  if (!pixels(attributes["width"], w) || !pixels(attributes["height"], h)) {
    error = "the SVG has no width and height in pixels";
    return false;
  }
  size = {w, h};
  return true;
}

}  // namespace hideaway
