/*
 * Decides whether an SVG text may be drawn, refusing at the first breach with a one-line message
 * that names the line. checkPicture hands the text to a Checker, which tests the bytes, builds a
 * flat vector of elements, then holds elements and attributes against two tables of what is
 * accepted. It then walks the tree and its references twice: once to total the elements, filter
 * steps and image pixels one drawing takes, once for magnification and font size. Later steps rely
 * on what earlier ones stored and checked, so their order is fixed.
 */
#include "runtime/picture_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numbers>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/limits.h"

namespace hideaway {

namespace {

using std::string_view;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Plain ASCII ranges give the same answer in any locale and accept bytes above 0x7F, which the
// <cctype> calls may not be given as a negative char.
bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

std::string shortNumber(double v) {
  char text[32];
  // Six significant digits fit the buffer with room to spare; 1234567 comes out as 1.23457e+06.
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

// An attribute's value as a message quotes it: short, printable.
std::string quoted(string_view v) {
  std::string out;
  // Tabs and newlines are legal in an attribute, so they are replaced here to keep the whole
  // message on one line.
  for (char c : v.substr(0, 40)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  if (v.size() > 40) out += "...";
  return "\"" + out + "\"";
}

// --- what the art may hold

enum class Kind {
  Length,       // a number, "px" or "%", within the number bound
  Size,         // the same, not negative
  Number,       // a plain number
  Opacity,      // a number or a percentage
  Numbers,      // numbers apart by blanks or commas
  Points,       // pairs of numbers
  ViewBox,      // four numbers, a positive width and height
  Path,         // path data
  Transform,    // translate, scale, rotate, skewX, skewY, matrix
  Paint,        // none, a colour, or url(#id)
  Reference,    // none or url(#id): clip-path, mask, filter
  Href,         // "#id", or on <image> a data: PNG or JPEG
  Id,           // a name: letters, digits, '_', '-', '.', ':'
  Keyword,      // words: letters, digits, blanks, ',', '-', '_', '.', quotes
  FontSize,     // a positive number or "px", within the font bound
  Dashes,       // none, or lengths whose sum is at least the pattern bound
  Deviation,    // one or two numbers from 0 to the blur bound
  Octaves,      // a whole number from 0 to the octave bound
  Namespace,    // a namespace's name
};

// The kind depends on the attribute's name alone, not on the element that carries it. A name
// missing here is refused by checkAttribute; style is one such, and so cannot set a property past
// the bounds kept here. A new attribute that points at another element also needs a place in
// referenced or cost, or what it draws goes uncounted.
const std::map<string_view, Kind>& attributeKinds() {
  // The keys are views of string literals, which live as long as the program, so the views cannot
  // dangle.
  static const std::map<string_view, Kind> kinds = {
      {"xmlns", Kind::Namespace}, {"xmlns:xlink", Kind::Namespace}, {"version", Kind::Keyword},
      {"id", Kind::Id}, {"viewBox", Kind::ViewBox}, {"preserveAspectRatio", Kind::Keyword},
      {"x", Kind::Length}, {"y", Kind::Length}, {"width", Kind::Size}, {"height", Kind::Size},
      {"x1", Kind::Length}, {"y1", Kind::Length}, {"x2", Kind::Length}, {"y2", Kind::Length},
      {"cx", Kind::Length}, {"cy", Kind::Length}, {"r", Kind::Size}, {"rx", Kind::Size},
      {"ry", Kind::Size}, {"fx", Kind::Length}, {"fy", Kind::Length}, {"dx", Kind::Numbers},
      {"dy", Kind::Numbers}, {"d", Kind::Path}, {"points", Kind::Points},
      {"transform", Kind::Transform}, {"gradientTransform", Kind::Transform},
      {"gradientUnits", Kind::Keyword}, {"spreadMethod", Kind::Keyword},
      {"clipPathUnits", Kind::Keyword}, {"maskUnits", Kind::Keyword},
      {"maskContentUnits", Kind::Keyword}, {"filterUnits", Kind::Keyword},
      {"primitiveUnits", Kind::Keyword}, {"offset", Kind::Opacity},
      {"stop-color", Kind::Paint}, {"stop-opacity", Kind::Opacity}, {"fill", Kind::Paint},
      {"fill-opacity", Kind::Opacity}, {"fill-rule", Kind::Keyword}, {"stroke", Kind::Paint},
      {"stroke-width", Kind::Size}, {"stroke-opacity", Kind::Opacity},
      {"stroke-linecap", Kind::Keyword}, {"stroke-linejoin", Kind::Keyword},
      {"stroke-miterlimit", Kind::Number}, {"stroke-dasharray", Kind::Dashes},
      {"stroke-dashoffset", Kind::Length}, {"opacity", Kind::Opacity}, {"color", Kind::Paint},
      {"clip-path", Kind::Reference}, {"clip-rule", Kind::Keyword}, {"mask", Kind::Reference},
      {"filter", Kind::Reference}, {"visibility", Kind::Keyword}, {"display", Kind::Keyword},
      {"font-family", Kind::Keyword}, {"font-size", Kind::FontSize},
      {"font-weight", Kind::Keyword}, {"font-style", Kind::Keyword},
      {"text-anchor", Kind::Keyword}, {"dominant-baseline", Kind::Keyword},
      {"letter-spacing", Kind::Length}, {"paint-order", Kind::Keyword},
      {"xml:space", Kind::Keyword}, {"href", Kind::Href}, {"xlink:href", Kind::Href},
      {"stdDeviation", Kind::Deviation}, {"in", Kind::Keyword}, {"in2", Kind::Keyword},
      {"result", Kind::Keyword}, {"mode", Kind::Keyword}, {"operator", Kind::Keyword},
      {"k1", Kind::Number}, {"k2", Kind::Number}, {"k3", Kind::Number}, {"k4", Kind::Number},
      {"type", Kind::Keyword}, {"values", Kind::Numbers}, {"flood-color", Kind::Paint},
      {"flood-opacity", Kind::Opacity}, {"baseFrequency", Kind::Numbers},
      {"numOctaves", Kind::Octaves}, {"seed", Kind::Number}, {"stitchTiles", Kind::Keyword},
      {"color-interpolation-filters", Kind::Keyword},
  };
  return kinds;
}

// Elements, and the element each must sit in (empty: any drawing container).
struct ElementRule {
  string_view parents;  // blank-separated, or "" for svg, g, defs, symbol, clipPath, mask
  bool text = false;    // may hold characters
};
// An element missing here is refused by checkElement. The parents of one that is listed are tested
// there too, while parse uses the text flag to refuse stray characters.
const std::map<string_view, ElementRule>& elementRules() {
  static const std::map<string_view, ElementRule> rules = {
      {"svg", {}}, {"g", {}}, {"defs", {}}, {"symbol", {}}, {"use", {}}, {"title", {"", true}},
      {"desc", {"", true}}, {"path", {}}, {"rect", {}}, {"circle", {}}, {"ellipse", {}},
      {"line", {}}, {"polyline", {}}, {"polygon", {}}, {"text", {"", true}},
      {"tspan", {"text tspan", true}}, {"image", {}}, {"linearGradient", {}},
      {"radialGradient", {}}, {"stop", {"linearGradient radialGradient"}}, {"clipPath", {}},
      {"mask", {}}, {"filter", {}}, {"feGaussianBlur", {"filter"}}, {"feOffset", {"filter"}},
      {"feFlood", {"filter"}}, {"feBlend", {"filter"}}, {"feComposite", {"filter"}},
      {"feMerge", {"filter"}}, {"feMergeNode", {"feMerge"}}, {"feColorMatrix", {"filter"}},
      {"feDropShadow", {"filter"}}, {"feTurbulence", {"filter"}},
  };
  return rules;
}
bool container(string_view tag) {
  return tag == "svg" || tag == "g" || tag == "defs" || tag == "symbol" || tag == "clipPath" ||
         tag == "mask" || tag == "text" || tag == "tspan" || tag == "a";
}

// --- the document as elements

struct Element {
  // Elements refer to each other by index into elements_, not by pointer, because that vector
  // moves its contents as it grows.
  std::string tag;
  std::vector<std::pair<std::string, std::string>> attributes;  // entities decoded
  std::vector<int> children;
  // Stays -1 for the root alone, so code that reads the parent's entry must first rule out index
  // 0.
  int parent = -1;
  int line = 1;
  // A linear search that gives null when the attribute is absent. The pointer is into this
  // element, so it lasts only while elements_ does not grow.
  const std::string* attribute(string_view name) const {
    for (const auto& [k, v] : attributes)
      if (k == name) return &v;
    return nullptr;
  }
};

// Thrown by fail and failAt and caught in checkPicture. It does not derive from std::exception, so
// a failed allocation is not mistaken for a refusal.
struct Fault {
  std::string message;
};

class Checker {
 public:
  // Keeps a reference to the text, which must outlive the Checker. The scan position and the
  // tables are not reset, so one Checker serves one run.
  explicit Checker(const std::string& svg) : s_(svg) {}

  // The order matters. parse fills elements_ and ids_; checkElement proves the values that later
  // steps read without testing again, and fills imagePixels_ for cost; cost refuses loops before
  // scales follows the same references. The facts are written last, so a refused picture leaves
  // them as they were.
  void run(PictureFacts& facts) {
    checkUtf8();
    parse();
    for (std::size_t i = 0; i < elements_.size(); ++i) checkElement(int(i));
    cost(0, 0);
    // The root starts with a font size of 12, which holds until a font-size attribute replaces it
    // on the way down.
    scales(0, rootScale(), 12, 0);
    facts.fontPixels = fontPixels_;
  }

 private:
  // Needs an element already stored in elements_. While parse is still reading a tag, that element
  // has no index yet, so failAt is used there instead.
  [[noreturn]] void fail(int element, const std::string& what) {
    const Element& e = elements_[std::size_t(element)];
    const std::string* id = e.attribute("id");
    throw Fault{"line " + std::to_string(e.line) + ": <" + e.tag +
                (id ? " id=" + quoted(*id) : std::string()) + ">: " + what};
  }
  [[noreturn]] void failAt(std::size_t offset, const std::string& what) {
    // An offset may equal the end of the text when the document stops too early, and is clamped so
    // that the count stays inside the string.
    int line = 1 + int(std::count(s_.begin(), s_.begin() + std::ptrdiff_t(std::min(offset, s_.size())), '\n'));
    throw Fault{"line " + std::to_string(line) + ": " + what};
  }

  // UTF-8 text without control characters but blanks: what librsvg's parser would refuse,
  // or report in several lines, is refused here in one.
  void checkUtf8() {
    const auto* p = reinterpret_cast<const unsigned char*>(s_.data());
    const std::size_t n = s_.size();
    for (std::size_t i = 0; i < n;) {
      unsigned c = p[i];
      if (c < 0x80) {
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') failAt(i, "a control character");
        if (c == 0x7f) failAt(i, "a control character");
        ++i;
        continue;
      }
      // The lead byte's high bits tell how many bytes follow: 110 means one, 1110 two, 11110
      // three. A continuation byte standing alone matches none of them, leaves 0 and is refused.
      std::size_t more = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
      bool ok = more > 0 && i + more < n;
      for (std::size_t k = 1; ok && k <= more; ++k) ok = i + k < n && (p[i + k] & 0xC0) == 0x80;
      if (ok) {
        // The mask drops the length bits of the lead byte. E2 82 AC has two following bytes, so
        // the mask is 0x0F and v starts at 2; the next steps give 130 and then 8364, which is
        // 0x20AC.
        unsigned v = c & (0x7f >> (more + 1));
        for (std::size_t k = 1; k <= more; ++k) v = (v << 6) | (p[i + k] & 63u);
        static const unsigned least[] = {0, 0x80, 0x800, 0x10000};
        // Refuses a character written in more bytes than it needs, the surrogate range and values
        // past the end of Unicode. C0 AF, for one, decodes to 0x2F, below the 0x80 that a two-byte
        // form must reach.
        ok = v >= least[more] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF);
      }
      if (!ok) failAt(i, "a byte that is not UTF-8 text");
      i += more + 1;
    }
  }

  // --- scanning

  void skipBlanks() {
    while (i_ < s_.size() && blank(s_[i_])) ++i_;
  }
  // The position must not exceed the size of the text, or compare throws an exception that
  // checkPicture does not catch. Being exactly at the end is fine and matches no non-empty text.
  bool at(string_view text) const { return s_.compare(i_, text.size(), text) == 0; }
  std::string name() {
    std::size_t from = i_;
    while (i_ < s_.size() && (letter(s_[i_]) || digit(s_[i_]) || s_[i_] == '-' || s_[i_] == '_' ||
                              s_[i_] == ':' || s_[i_] == '.'))
      ++i_;
    // The first character must be an ASCII letter, so a tag or attribute starting with '_', ':' or
    // a digit is refused even though the loop accepts those further on.
    if (i_ == from || !letter(s_[from])) failAt(from, "a malformed name");
    if (i_ - from > 64) failAt(from, "a name longer than 64 characters");
    return s_.substr(from, i_ - from);
  }
  // Decodes the five entities and character references; no others exist without a doctype.
  std::string decode(std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t k = from; k < to; ++k) {
      if (s_[k] != '&') {
        out += s_[k];
        continue;
      }
      std::size_t semi = s_.find(';', k);
      // The longest reference needed, &#x10FFFF;, has its semicolon 9 places after the '&', so a
      // limit of 10 refuses nothing useful and stops a stray '&' from pairing with a distant
      // semicolon.
      if (semi == std::string::npos || semi >= to || semi - k > 10) failAt(k, "a malformed '&'");
      std::string ent = s_.substr(k + 1, semi - k - 1);
      static const std::map<string_view, char> named = {
          {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
      if (auto it = named.find(ent); it != named.end()) {
        out += it->second;
      } else if (ent.size() > 1 && ent[0] == '#') {
        bool hex = ent[1] == 'x';
        std::string digits = ent.substr(hex ? 2 : 1);
        char* end = nullptr;
        unsigned long v = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
        // Refuses "&#;" and "&#x;", trailing characters that are not digits, control characters
        // and the surrogate range. Tab and newline fall below 0x20, so they may be written raw but
        // not as a reference.
        if (digits.empty() || *end || v < 0x20 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
          failAt(k, "a malformed character reference");
        // Encoded back as UTF-8; the value is only ever checked, not shown.
        if (v < 0x80) out += char(v);
        else out += '?';
      } else {
        failAt(k, "the entity '&" + ent.substr(0, 10) + ";', which SVG art does not need");
      }
      // Moves to the semicolon, and the loop's own step goes past it. The decoded character is not
      // looked at again, so "&amp;lt;" becomes "&lt;" and not "<".
      k = semi;
    }
    return out;
  }
  // Skips blanks and comments before, inside and after the root element, and throws on any other
  // "<!" or "<?" construct. It returns at the first thing that is neither, which may be
  // characters, a tag or the end of the text.
  void misc() {
    for (;;) {
      skipBlanks();
      if (at("<!--")) {
        std::size_t end = s_.find("-->", i_ + 4);
        if (end == std::string::npos) failAt(i_, "a comment that never ends");
        i_ = end + 3;
      } else if (at("<!")) {
        failAt(i_, at("<![CDATA[") ? "a CDATA section" : "a doctype, which SVG art does not need");
      } else if (at("<?")) {
        failAt(i_, "a processing instruction");
      } else {
        return;
      }
    }
  }

  void parse() {
    if (at("\xEF\xBB\xBF")) i_ += 3;
    // The blank after "<?xml" is required so that "<?xml-stylesheet" is not taken for the
    // declaration; it goes on to misc and is refused there.
    if (at("<?xml") && i_ + 5 < s_.size() && blank(s_[i_ + 5])) {
      std::size_t end = s_.find("?>", i_);
      if (end == std::string::npos) failAt(i_, "an XML declaration that never ends");
      i_ = end + 2;
    }
    misc();
    if (!at("<")) failAt(i_, "not an SVG document");
    // Indices of the elements still open, outermost first. The last one is the parent of the next
    // element and must match the next closing tag.
    std::vector<int> open;
    for (;;) {
      // At '<': an element, its end, or a comment.
      if (at("<!--")) {
        misc();
      } else if (at("</")) {
        i_ += 2;
        std::string tag = name();
        skipBlanks();
        if (open.empty() || tag != elements_[std::size_t(open.back())].tag || !at(">"))
          failAt(i_, "a closing </" + tag + "> that closes nothing open");
        ++i_;
        open.pop_back();
      } else if (at("<!") || at("<?")) {
        // Comments were taken above, so this call is made for its refusal and does not return.
        misc();
      } else {
        ++i_;
        Element e;
        e.line = 1 + int(std::count(s_.begin() + std::ptrdiff_t(lineFrom_), s_.begin() + std::ptrdiff_t(i_), '\n')) + lineBase_;
        lineBase_ = e.line - 1;
        lineFrom_ = i_;
        e.tag = name();
        e.parent = open.empty() ? -1 : open.back();
        bool closed = false;
        for (;;) {
          // Noted before the blanks are skipped: an attribute needs a blank before it, so
          // a="1"b="2" is malformed, while '>' and "/>" may follow directly.
          bool spaced = i_ < s_.size() && blank(s_[i_]);
          skipBlanks();
          if (i_ >= s_.size()) failAt(i_, "the document ends inside <" + e.tag + ">");
          if (s_[i_] == '>') { ++i_; break; }
          if (at("/>")) { i_ += 2; closed = true; break; }
          if (!spaced) failAt(i_, "<" + e.tag + "> is malformed");
          std::string key = name();
          skipBlanks();
          if (!at("=")) failAt(i_, "<" + e.tag + "> " + key + " has no value");
          ++i_;
          skipBlanks();
          if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\''))
            failAt(i_, "<" + e.tag + "> " + key + " is not quoted");
          char quote = s_[i_];
          std::size_t end = s_.find(quote, i_ + 1);
          if (end == std::string::npos) failAt(i_, "the document ends inside <" + e.tag + ">");
          // When there is no further '<', find gives npos, which is larger than any position, so
          // the test passes. A '<' written as "&lt;" is accepted, because this looks at the raw
          // text.
          if (s_.find('<', i_ + 1) < end) failAt(i_, "a '<' inside an attribute");
          std::string value = decode(i_ + 1, end);
          i_ = end + 1;
          // A repeated attribute is refused because attribute() would find just the first, and the
          // checks could then disagree with what a reader of the picture uses.
          if (e.attribute(key)) failAt(i_, "<" + e.tag + "> has " + key + " twice");
          e.attributes.emplace_back(std::move(key), std::move(value));
        }
        // Tested before the element is stored, so elements_ never grows past the bound and its
        // indices fit an int.
        if (elements_.size() >= std::size_t(limits::kMaxPictureElements))
          failAt(i_, "more than " + std::to_string(limits::kMaxPictureElements) + " elements");
        int index = int(elements_.size());
        // The parent is always stored before its children, so elements_ is in document order and a
        // parent's index is smaller than its child's.
        if (e.parent >= 0) elements_[std::size_t(e.parent)].children.push_back(index);
        elements_.push_back(std::move(e));
        if (open.empty() && index != 0) failAt(i_, "a second top-level element");
        if (!closed) {
          open.push_back(index);
          // The element is already in elements_ here, so fail can name it. The bound also limits
          // how deep the walks over children recurse.
          if (int(open.size()) > limits::kMaxPictureDepth)
            fail(index, "elements nested more than " + std::to_string(limits::kMaxPictureDepth) +
                            " deep");
        }
      }
      // The root has just been closed, or was written as <svg/>. Whatever follows it is left to
      // misc and the end test below.
      if (open.empty()) break;
      // Characters up to the next '<'.
      std::size_t next = s_.find('<', i_);
      if (next == std::string::npos) failAt(i_, "the document ends before its closing tag");
      std::string text = decode(i_, next);
      // Blanks between elements are accepted anywhere; any other character needs an innermost open
      // element whose rule permits text.
      if (std::any_of(text.begin(), text.end(), [](char c) { return !blank(c); })) {
        const Element& holder = elements_[std::size_t(open.back())];
        if (!elementRules().count(holder.tag) || !elementRules().at(holder.tag).text)
          fail(open.back(), "holds characters, which only text may");
      }
      i_ = next;
    }
    misc();
    if (i_ != s_.size()) failAt(i_, "more after the closing </svg>");
    if (elements_[0].tag != "svg") fail(0, "not an SVG document");
    // Done after the whole document is read, so that a reference may name an element that comes
    // later. Duplicates are refused because a reference must have one meaning.
    for (std::size_t k = 0; k < elements_.size(); ++k)
      if (const std::string* id = elements_[k].attribute("id")) {
        if (!ids_.emplace(*id, int(k)).second) fail(int(k), "id " + quoted(*id) + " is used twice");
      }
  }

  // --- values

  // A number by SVG's grammar (no "inf", "nan" or hexadecimal); advances `k`.
  static std::optional<double> numberAt(string_view v, std::size_t& k) {
    // On a value with no digits, such as "." or "-", the position is put back and nothing is
    // returned. A number ends where its grammar does, with no separator needed: "10-5.5.5" reads
    // as 10, -5.5 and .5 in three calls.
    std::size_t from = k;
    if (k < v.size() && (v[k] == '+' || v[k] == '-')) ++k;
    std::size_t digits = 0;
    while (k < v.size() && digit(v[k])) ++k, ++digits;
    if (k < v.size() && v[k] == '.') {
      ++k;
      while (k < v.size() && digit(v[k])) ++k, ++digits;
    }
    if (digits == 0) return k = from, std::nullopt;
    if (k < v.size() && (v[k] == 'e' || v[k] == 'E')) {
      // The exponent is taken only when a digit follows, so in "1em" the number ends after the 1
      // and "em" is left for the caller to judge.
      std::size_t e = k + 1;
      if (e < v.size() && (v[e] == '+' || v[e] == '-')) ++e;
      if (e < v.size() && digit(v[e])) {
        while (e < v.size() && digit(v[e])) ++e;
        k = e;
      }
    }
    std::string text(v.substr(from, k - from));
    double d = std::strtod(text.c_str(), nullptr);
    // A number too large for a double, such as 1e999, becomes infinite in strtod and is refused
    // here, so callers never have to compare an infinite value.
    if (!std::isfinite(d)) return std::nullopt;
    return d;
  }
  // Numbers apart by blanks and commas, the whole value.
  static std::optional<std::vector<double>> numbers(string_view v) {
    std::vector<double> out;
    std::size_t k = 0;
    for (;;) {
      while (k < v.size() && (blank(v[k]) || v[k] == ',')) ++k;
      if (k == v.size()) return out;
      std::optional<double> n = numberAt(v, k);
      if (!n) return std::nullopt;
      out.push_back(*n);
    }
  }
  // One number with an optional unit from `units` (blank-separated, "" always allowed).
  static std::optional<double> length(string_view v, string_view units) {
    std::size_t k = 0;
    while (k < v.size() && blank(v[k])) ++k;
    std::optional<double> n = numberAt(v, k);
    if (!n) return std::nullopt;
    // The unit must touch the number. "5px" gives the unit "px", but in "5 px" the unit is empty
    // and the 'p' left after the blanks makes the whole value fail.
    std::size_t u = k;
    while (k < v.size() && !blank(v[k])) ++k;
    string_view unit = v.substr(u, k - u);
    while (k < v.size() && blank(v[k])) ++k;
    if (k != v.size()) return std::nullopt;
    if (!unit.empty()) {
      bool known = false;
      // Compares the unit with each word of the list. With an empty list the loop does not run, so
      // a number with any unit is refused.
      for (std::size_t p = 0; p < units.size();) {
        std::size_t q = units.find(' ', p);
        if (q == string_view::npos) q = units.size();
        known = known || units.substr(p, q - p) == unit;
        p = q + 1;
      }
      if (!known) return std::nullopt;
    }
    return n;
  }
  bool bounded(double v) const { return std::fabs(v) <= limits::kMaxPictureNumber; }

  // url(#id) to an element of the document, or nothing.
  std::optional<int> reference(int element, const std::string& key, string_view v) {
    std::size_t at = v.find("url(");
    if (at == string_view::npos) return std::nullopt;
    std::size_t close = v.find(')', at);
    if (at != 0 || close == string_view::npos || v.size() < 6 || v[4] != '#')
      fail(element, key + " " + quoted(v) + " must be url(#id)");
    std::string id(v.substr(5, close - 5));
    auto it = ids_.find(id);
    if (it == ids_.end()) return std::nullopt;  // drawn as if not there
    return it->second;
  }

  void checkAttribute(int element, const std::string& key, const std::string& v) {
    const Element& e = elements_[std::size_t(element)];
    auto kind = attributeKinds().find(key);
    if (kind == attributeKinds().end())
      fail(element, "the attribute " + key.substr(0, 40) + ", which SVG art here does not need");
    // Does not return, because fail throws. The cases below rely on that when they read an
    // optional right after testing it.
    auto bad = [&](const std::string& why) { fail(element, key + " " + quoted(v) + " " + why); };
    // Paths, point lists and embedded images may be long; other values have no need to be, and the
    // bound keeps the work per attribute small.
    if (v.size() > 4096 && kind->second != Kind::Path && kind->second != Kind::Points &&
        kind->second != Kind::Href)
      bad("is longer than 4096 bytes");
    switch (kind->second) {
      case Kind::Length:
      case Kind::Size: {
        auto n = length(v, "px %");
        if (!n) bad("is no length (a number, px or %)");
        // The bound applies to the number as written, whatever the unit, so 50% is tested as 50.
        if (!bounded(*n)) bad("is past " + shortNumber(limits::kMaxPictureNumber));
        if (kind->second == Kind::Size && *n < 0) bad("is negative");
        break;
      }
      case Kind::Number: {
        auto n = length(v, "");
        if (!n || !bounded(*n)) bad("is no number within " + shortNumber(limits::kMaxPictureNumber));
        break;
      }
      case Kind::Opacity: {
        auto n = length(v, "%");
        if (!n || !bounded(*n)) bad("is no number or percentage");
        break;
      }
      case Kind::Numbers:
      case Kind::Points: {
        auto list = numbers(v);
        if (!list) bad("is no list of numbers");
        for (double n : *list)
          if (!bounded(n)) bad("holds a number past " + shortNumber(limits::kMaxPictureNumber));
        // A point needs both an x and a y. An empty list is even and passes.
        if (kind->second == Kind::Points && list->size() % 2) bad("holds an odd count of numbers");
        if (key == "values" && list->size() > 20) bad("holds more than 20 numbers");
        if (key == "baseFrequency" && (list->size() > 2 ||
                                       std::any_of(list->begin(), list->end(), [](double n) { return n < 0; })))
          bad("takes one or two numbers, not negative");
        break;
      }
      case Kind::ViewBox: {
        auto list = numbers(v);
        // The size is tested before the items are read, and rootScale later reads items 2 and 3
        // without testing again. Both must be above 0 because it divides by them.
        if (!list || list->size() != 4 || !std::all_of(list->begin(), list->end(), [&](double n) { return bounded(n); }))
          bad("must be four numbers");
        if (!((*list)[2] > 0 && (*list)[3] > 0)) bad("must have a width and height above 0");
        break;
      }
      // Checks the characters and the size of the numbers, not how many numbers a command takes.
      // Without the bound on each number, a coordinate could be far outside what the rest of the
      // checks assume.
      case Kind::Path: {
        static const string_view commands = "MmZzLlHhVvCcSsQqTtAa";
        for (std::size_t k = 0; k < v.size();) {
          char c = v[k];
          if (blank(c) || c == ',' || commands.find(c) != string_view::npos) {
            ++k;
            continue;
          }
          std::optional<double> n = numberAt(v, k);
          if (!n) bad("is no path data");
          if (!bounded(*n)) bad("holds a number past " + shortNumber(limits::kMaxPictureNumber));
        }
        break;
      }
      case Kind::Transform:
        // Called here for its refusals; the product it returns is not used until scales asks for
        // the transform again.
        transformScale(element, key, v);
        break;
      case Kind::Paint:
      case Kind::Reference:
        if (v.find("url(") != string_view::npos) {
          reference(element, key, v);
          break;
        }
        if (kind->second == Kind::Reference && v != "none") bad("must be none or url(#id)");
        // Tests characters, not colour names, so rgb(1,2,3) and an unknown word both pass. strchr
        // would also match a NUL, but checkUtf8 and decode have already kept that out.
        for (char c : v)
          if (!(letter(c) || digit(c) || blank(c) || std::strchr("#(),.%+-", c))) bad("is no colour");
        break;
      case Kind::Href:
        if (e.tag == "image") {
          embeddedImage(element, key, v);
        } else if (v.empty() || v[0] != '#') {
          bad("must name an element of this picture as #id");
        }
        break;
      case Kind::Id:
        if (v.empty() || !(letter(v[0]) || v[0] == '_') || v.size() > 255 ||
            !std::all_of(v.begin(), v.end(), [](char c) {
              return letter(c) || digit(c) || c == '_' || c == '-' || c == '.' || c == ':';
            }))
          bad("is no id (letters, digits, '_', '-', '.', ':')");
        break;
      case Kind::Keyword:
        // Parentheses and '#' are not among the accepted characters, so a url() cannot enter
        // through an attribute of this kind.
        if (v.size() > 255 || !std::all_of(v.begin(), v.end(), [](char c) {
              return letter(c) || digit(c) || blank(c) || std::strchr(",-_.'\"", c);
            }))
          bad("is no keyword");
        break;
      case Kind::FontSize: {
        auto n = length(v, "px");
        // scales reads this value again with the same unit list and dereferences the result, so
        // the two calls must accept the same units.
        if (!n || !(*n > 0) || *n > limits::kMaxPictureFontSize)
          bad("must be above 0 and at most " + shortNumber(limits::kMaxPictureFontSize) + " (px)");
        break;
      }
      case Kind::Dashes: {
        if (v == "none") break;
        auto list = numbers(v);
        if (!list) bad("is no list of lengths");
        double sum = 0;
        for (double n : *list) {
          if (n < 0 || !bounded(n)) bad("holds a length that is negative or too large");
          sum += n;
        }
        // The bound is on the sum of the list, so short dashes are fine if the gaps make up for
        // them. An empty list means no dashes and passes.
        if (!list->empty() && sum < limits::kMinDashPattern)
          bad("repeats in less than " + shortNumber(limits::kMinDashPattern) +
              " unit: a stroke would be cut into too many dashes");
        break;
      }
      case Kind::Deviation: {
        auto list = numbers(v);
        if (!list || list->empty() || list->size() > 2 ||
            std::any_of(list->begin(), list->end(),
                        [](double n) { return n < 0 || n > limits::kMaxBlurDeviation; }))
          bad("takes one or two numbers from 0 to " + shortNumber(limits::kMaxBlurDeviation));
        break;
      }
      case Kind::Octaves: {
        auto n = length(v, "");
        // 3.0 passes as a whole number, since floor leaves it unchanged, while 2.5 does not.
        if (!n || *n != std::floor(*n) || *n < 0 || *n > limits::kMaxTurbulenceOctaves)
          bad("must be a whole number from 0 to " + std::to_string(limits::kMaxTurbulenceOctaves));
        break;
      }
      case Kind::Namespace:
        if (v.size() > 255) bad("is too long");
        break;
    }
  }

  // How much a transform can magnify: the product of its steps' largest stretch.
  double transformScale(int element, const std::string& key, string_view v) {
    auto bad = [&](const std::string& why) -> double {
      fail(element, key + " " + quoted(v) + " " + why);
    };
    double scale = 1;
    std::size_t k = 0;
    for (;;) {
      while (k < v.size() && (blank(v[k]) || v[k] == ',')) ++k;
      if (k == v.size()) break;
      std::size_t from = k;
      while (k < v.size() && letter(v[k])) ++k;
      string_view fn = v.substr(from, k - from);
      while (k < v.size() && blank(v[k])) ++k;
      std::size_t close = v.find(')', k);
      if (k >= v.size() || v[k] != '(' || close == string_view::npos) return bad("is no transform");
      auto args = numbers(v.substr(k + 1, close - k - 1));
      k = close + 1;
      if (!args) return bad("is no transform");
      const std::vector<double>& a = *args;
      // Must run before a[0] is read: "scale()" has an empty list, which this refuses.
      auto count = [&](std::size_t lo, std::size_t hi) {
        if (a.size() < lo || a.size() > hi) bad("gives " + std::string(fn) + " a wrong count of numbers");
      };
      auto within = [&](double n, double limit) {
        // Written as a negated comparison so that a value that is not a number would be refused
        // too.
        if (!(std::fabs(n) <= limit)) bad("holds " + shortNumber(n) + ", past " + shortNumber(limit));
      };
      if (fn == "translate") {
        count(1, 2);
        for (double n : a) within(n, limits::kMaxPictureNumber);
      } else if (fn == "scale") {
        count(1, 2);
        for (double n : a) within(n, limits::kMaxPictureScale);
        // With one number, front and back are the same item; with two, the larger factor in size
        // counts, so scale(-3, 1) gives 3.
        scale *= std::max(std::fabs(a[0]), std::fabs(a.back()));
      } else if (fn == "rotate") {
        count(1, 3);
        if (a.size() == 2) bad("gives rotate two numbers");
        within(a[0], limits::kMaxRotation);
        for (double n : a) within(n, limits::kMaxPictureNumber);
      } else if (fn == "skewX" || fn == "skewY") {
        count(1, 1);
        within(a[0], limits::kMaxSkew);
        // The skew adds at most the tangent of its angle to a unit length. The limit on the angle,
        // tested just before, keeps the tangent from running away.
        scale *= 1 + std::tan(std::fabs(a[0]) * std::numbers::pi / 180);
      } else if (fn == "matrix") {
        count(6, 6);
        for (int n = 0; n < 4; ++n) within(a[std::size_t(n)], limits::kMaxPictureScale);
        within(a[4], limits::kMaxPictureNumber);
        within(a[5], limits::kMaxPictureNumber);
        // The root of the sum of squares is never less than the largest stretch of the 2 by 2
        // part, but may be more: the identity matrix gives about 1.41 instead of 1.
        scale *= std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2] + a[3] * a[3]);
      } else {
        return bad("is no transform");
      }
    }
    return scale;
  }

  // A data: URI of a PNG or a JPEG; its declared size counts towards the embedded pixels.
  void embeddedImage(int element, const std::string& key, const std::string& v) {
    auto bad = [&](const std::string& why) { fail(element, key + " " + quoted(v) + " " + why); };
    std::string kind;
    for (const char* k : {"data:image/png;base64,", "data:image/jpeg;base64,"})
      if (v.rfind(k, 0) == 0) kind = k;
    if (kind.empty()) bad("must be a data: PNG or JPEG in base64 (no file, address or SVG)");
    std::string bytes;
    unsigned bits = 0;
    int held = 0;
    for (std::size_t k = kind.size(); k < v.size(); ++k) {
      char c = v[k];
      if (blank(c) || c == '=') continue;
      const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
      const char* at = std::strchr(alphabet, c);
      // strchr also finds the NUL that ends the alphabet, so a NUL character has to be refused
      // separately.
      if (!at || !c) bad("is not base64");
      // Each character adds 6 bits, and a byte is taken off the top once 8 are held. "iVBO" leaves
      // 6, 4, 2 and 0 bits held in turn and gives 89 50 4E. Older bits run off the top of the
      // unsigned harmlessly, and leftover bits at the end are dropped.
      bits = (bits << 6) | unsigned(at - alphabet);
      held += 6;
      if (held >= 8) {
        held -= 8;
        bytes += char((bits >> held) & 0xff);
      }
    }
    auto byte = [&](std::size_t k) { return unsigned(static_cast<unsigned char>(bytes[k])); };
    double w = 0, h = 0;
    if (kind.find("png") != std::string::npos) {
      // The size is tested first because byte() does no bounds check and the reads below go up to
      // byte 23.
      if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
          bytes.compare(12, 4, "IHDR") != 0)
        bad("is no PNG");
      // A PNG starts with an 8-byte signature, then a chunk length and the name IHDR, so the width
      // begins at byte 16 and the height at 20, both with the high byte first.
      w = double((byte(16) << 24) | (byte(17) << 16) | (byte(18) << 8) | byte(19));
      h = double((byte(20) << 24) | (byte(21) << 16) | (byte(22) << 8) | byte(23));
    } else {
      // Markers from the start of the image to the frame header that gives the size.
      std::size_t k = 2;
      if (bytes.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) bad("is no JPEG");
      for (;;) {
        while (k < bytes.size() && byte(k) == 0xFF) ++k;
        // The marker and its two length bytes must all be present before they are read; running
        // out of them ends the search.
        if (k + 3 > bytes.size()) bad("is a JPEG without a frame header");
        unsigned marker = byte(k);
        std::size_t length = (byte(k + 1) << 8) | byte(k + 2);
        // The range C0 to CF holds the frame headers, except C4, C8 and CC, which mark other
        // segments.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                     marker != 0xCC;
        if (frame) {
          if (k + 8 > bytes.size()) bad("is a JPEG cut short");
          // After the marker come two length bytes and one for the sample precision, then the
          // height and, after it, the width: the reverse of the PNG order.
          h = double((byte(k + 4) << 8) | byte(k + 5));
          w = double((byte(k + 6) << 8) | byte(k + 7));
          break;
        }
        // The length counts its own two bytes, so a smaller value cannot be right.
        if (length < 2) bad("is a malformed JPEG");
        // Steps over the marker and the segment. With E0 00 10 at position 3, the length is 16 and
        // k becomes 3 + 17 = 20, where the next marker's 0xFF stands.
        k += 1 + length;
      }
    }
    // The product is taken in doubles, so two large sides cannot overflow it. A side of 0 is
    // refused as well.
    if (!(w >= 1 && h >= 1) || w > limits::kMaxPictureSide || h > limits::kMaxPictureSide ||
        w * h > limits::kMaxEmbeddedPixels)
      fail(element, "an embedded image declares " + shortNumber(w) + " x " + shortNumber(h) +
                        " pixels, past " + shortNumber(limits::kMaxPictureSide) + " on a side or " +
                        shortNumber(limits::kMaxEmbeddedPixels) + " in all");
    // Stored by element so that cost can add it again for every use that draws the image.
    imagePixels_[element] = w * h;
  }

  void checkElement(int index) {
    const Element& e = elements_[std::size_t(index)];
    auto rule = elementRules().find(e.tag);
    if (rule == elementRules().end())
      fail(index, "an element SVG art here does not need");
    if (e.tag == "svg" && index != 0) fail(index, "an SVG inside the picture");
    if (index != 0) {
      const std::string& parent = elements_[std::size_t(e.parent)].tag;
      string_view allowed = rule->second.parents;
      bool ok = false;
      // An empty rule means a drawing container, not text. A title or desc may sit in any element,
      // since it describes its parent and draws nothing.
      if (allowed.empty()) {
        ok = container(parent) && parent != "text" && parent != "tspan";
        if (e.tag == "title" || e.tag == "desc") ok = true;
      } else {
        // Splits the rule at its blanks and compares whole words, so "text" does not match a
        // parent called "tspan" or the reverse.
        for (std::size_t p = 0; p < allowed.size();) {
          std::size_t q = allowed.find(' ', p);
          if (q == string_view::npos) q = allowed.size();
          ok = ok || allowed.substr(p, q - p) == parent;
          p = q + 1;
        }
      }
      if (!ok) fail(index, "inside <" + parent + ">, where it does not belong");
    }
    // Elements are checked before the counting walks begin, so a malformed value is reported ahead
    // of a picture that is too large.
    for (const auto& [key, value] : e.attributes) checkAttribute(index, key, value);
    if ((e.tag == "linearGradient" || e.tag == "radialGradient") &&
        int(e.children.size()) > limits::kMaxGradientStops)
      fail(index, "more than " + std::to_string(limits::kMaxGradientStops) + " stops");
    if (e.tag == "filter" && int(e.children.size()) > limits::kMaxFilterPrimitives)
      fail(index, "more than " + std::to_string(limits::kMaxFilterPrimitives) + " steps");
    if (e.tag == "image" && !e.attribute("href") && !e.attribute("xlink:href"))
      fail(index, "an image with no href");
  }

  // --- what drawing it once costs, every reference followed

  struct Cost {
    // Totals are doubles, so that adding many counts, each near its bound, cannot overflow as an
    // integer would.
    double elements = 0, filterPasses = 0, imagePixels = 0;
    Cost& operator+=(const Cost& o) {
      elements += o.elements, filterPasses += o.filterPasses, imagePixels += o.imagePixels;
      return *this;
    }
  };
  // The elements drawn because of this one, beyond its children. Both walks use this list, so the
  // loops that cost refuses are the same ones scales would otherwise fall into. Targets that do
  // not exist are left out.
  std::vector<int> referenced(int index) {
    const Element& e = elements_[std::size_t(index)];
    std::vector<int> out;
    for (const char* key : {"clip-path", "mask"})
      if (const std::string* v = e.attribute(key))
        if (auto r = reference(index, key, *v)) out.push_back(*r);
    if (e.tag == "use")
      for (const char* key : {"href", "xlink:href"})
        if (const std::string* v = e.attribute(key))
          if (auto it = ids_.find(v->substr(1)); it != ids_.end()) out.push_back(it->second);
    return out;
  }
  // Sums the element, its children and what it refers to, with each result remembered, so a shared
  // group is walked once but counted at every use. A group of 10 shapes costs 11, and a use of it
  // 12. Children of defs count as well, though they are not drawn in place, so the total errs on
  // the high side.
  Cost cost(int index, int depth) {
    if (auto it = costs_.find(index); it != costs_.end()) {
      // An entry without a value belongs to an element whose sum is still being worked out.
      // Meeting it again means the path has come back to that element.
      if (!it->second) fail(index, "refers to itself, through use, clip-path or mask");
      return *it->second;
    }
    if (depth > 4 * limits::kMaxPictureDepth)
      fail(index, "references nested more than " + std::to_string(4 * limits::kMaxPictureDepth) +
                      " deep");
    // Must be set before any child or target is visited, or a loop would recurse until the depth
    // bound instead of being named as one.
    costs_[index] = std::nullopt;
    const Element& e = elements_[std::size_t(index)];
    Cost c;
    c.elements = 1;
    if (auto it = imagePixels_.find(index); it != imagePixels_.end()) c.imagePixels = it->second;
    if (const std::string* f = e.attribute("filter"))
      if (auto r = reference(index, "filter", *f))
        c.filterPasses += double(elements_[std::size_t(*r)].children.size());
    for (int child : e.children) c += cost(child, depth + 1);
    for (int target : referenced(index)) c += cost(target, depth + 1);
    // The first element past a bound is named: the one that fans out.
    if (c.elements > limits::kMaxPictureElements)
      fail(index, "draws more than " + std::to_string(limits::kMaxPictureElements) +
                      " elements, each use, clip path and mask counted");
    if (c.filterPasses > limits::kMaxFilterPasses)
      fail(index, "runs more than " + std::to_string(limits::kMaxFilterPasses) +
                      " filter steps to be drawn once");
    if (c.imagePixels > limits::kMaxEmbeddedPixels)
      fail(index, "embeds images of more than " + shortNumber(limits::kMaxEmbeddedPixels) +
                      " pixels in all");
    // Replaces the in-progress mark, so later visits get the total instead of a report of a loop.
    costs_[index] = c;
    return c;
  }

  // --- magnification and fonts, along what is drawn

  double rootScale() {
    const Element& root = elements_[0];
    const std::string* box = root.attribute("viewBox");
    if (!box) return 1;
    auto list = numbers(*box);
    auto w = root.attribute("width") ? length(*root.attribute("width"), "px") : std::nullopt;
    auto h = root.attribute("height") ? length(*root.attribute("height"), "px") : std::nullopt;
    double sx = w ? *w / (*list)[2] : 1, sy = h ? *h / (*list)[3] : 1;
    return std::max(sx, sy);
  }
  // Visits every drawn path without remembering results, since the same element may be reached
  // with different scales. This stays affordable because cost has already bounded the total number
  // of visits and refused loops. Scale and font size are passed by value, so a change in one
  // branch does not reach its siblings.
  void scales(int index, double scale, double fontSize, int depth) {
    const Element& e = elements_[std::size_t(index)];
    // Along a chain of uses, each defined apart, the memo above never saw the whole depth.
    if (depth > 4 * limits::kMaxPictureDepth)
      fail(index, "references nested more than " + std::to_string(4 * limits::kMaxPictureDepth) +
                      " deep");
    if (const std::string* t = e.attribute("transform")) scale *= transformScale(index, "transform", *t);
    // transformScale bounds the steps one by one, while this bounds their product down the whole
    // path: nested scales of 10 and 20 count as 200. The negated test also refuses a result that
    // is not a number.
    if (!(scale <= limits::kMaxPictureScale))
      fail(index, "magnified more than " + shortNumber(limits::kMaxPictureScale) +
                      " times by its transforms and viewBox");
    // checkAttribute has already proved this value with the same units, so the result can be read
    // without a test.
    if (const std::string* f = e.attribute("font-size")) fontSize = *length(*f, "px");
    if (e.tag == "text" || e.tag == "tspan") {
      // The size after enlargement is what counts: font-size 20 below scale(3) is tested as 60.
      double pixels = fontSize * scale;
      if (pixels > limits::kMaxPictureFontSize)
        fail(index, "a font of " + shortNumber(pixels) + " pixels, past " +
                        shortNumber(limits::kMaxPictureFontSize));
      // Keeps the largest size over all visits, which run hands back; it stays 0 when the picture
      // has no text.
      fontPixels_ = std::max(fontPixels_, pixels);
    }
    for (int child : e.children) scales(child, scale, fontSize, depth + 1);
    // A target inherits the scale and font size of the element that refers to it, not those of the
    // place where it is defined.
    for (int target : referenced(index)) scales(target, scale, fontSize, depth + 1);
  }

  // Must stay unchanged during the run, because i_ and lineFrom_ are positions in it.
  const std::string& s_;
  std::size_t i_ = 0;
  std::size_t lineFrom_ = 0;
  // Newlines before lineFrom_, so the two always change together.
  int lineBase_ = 0;
  std::vector<Element> elements_;
  // Maps an id to its index in elements_; complete once parse returns, and not changed after.
  std::map<std::string, int, std::less<>> ids_;
  std::map<int, double> imagePixels_;
  // No entry means not visited, an entry without a value means in progress, and a value is the
  // finished total.
  std::map<int, std::optional<Cost>> costs_;
  double fontPixels_ = 0;
};

}  // namespace

// Returns true with the facts filled in and the error left alone, or false with the error set and
// the facts left alone. Exceptions other than Fault, such as a failed allocation, pass on to the
// caller.
bool checkPicture(const std::string& svg, PictureFacts& facts, std::string& error) {
  try {
    Checker(svg).run(facts);
    return true;
  } catch (const Fault& f) {
    error = f.message;
    return false;
  }
}

}  // namespace hideaway
