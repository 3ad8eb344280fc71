/*
 * Turns script text into words, numbers and messages for the commands. readScriptLine takes one
 * line from the stream and checks its length and characters, scriptWords splits it, and the
 * ScriptArgs readers turn single words into values. A reader that refuses a word leaves the reason
 * through fail(), so a caller can pass error() straight on.
 */
#include "app/script_syntax.h"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <sstream>

#include "runtime/content_files.h"
#include "runtime/limits.h"

namespace hideaway {

std::vector<std::string> scriptWords(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('\r')));
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  if (!w.empty() && w[0][0] == '#') w.clear();
  return w;
}

bool readScriptLine(std::istream& in, std::string& line, std::string& fault) {
  line.clear();
  fault.clear();
  // Reading byte by byte lets the length check stop an overlong line early, where std::getline
  // would store all of it first.
  std::streambuf* buffer = in.rdbuf();
  using Traits = std::char_traits<char>;
  bool any = false, ended = false;  // ended: past a '\r', where the words end
  for (;;) {
    Traits::int_type c = buffer->sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) {
      in.setstate(std::ios::eofbit);
      break;
    }
    any = true;
    char ch = Traits::to_char_type(c);
    if (ch == '\n') break;
    ended = ended || ch == '\r';
    // A control character is a fault, not a word: a line of NULs would otherwise be one word
    // no command reads. Said at once, without reading the rest.
    unsigned char u = static_cast<unsigned char>(ch);
    if (!ended && ((u < 0x20 && ch != '\t') || u == 0x7f)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02x", u);
      fault = std::string("a control character (") + hex + ") at column " +
              std::to_string(line.size() + 1);
      return true;
    }
    if (line.size() >= limits::kMaxScriptLineBytes) {
      fault = "a line longer than " + std::to_string(limits::kMaxScriptLineBytes) + " bytes";
      return true;
    }
    line += ch;
  }
  // A last line without '\n' still counts; false means the end came before any byte.
  return any;
}

std::string quotedWord(std::string_view word) {
  if (word.size() <= limits::kMaxQuotedBytes) return oneLine(word);
  return oneLine(word.substr(0, limits::kMaxQuotedBytes)) + "... (" + std::to_string(word.size()) +
         " bytes)";
}

bool scriptNumber(std::string_view word, double& out) {
  std::string s(word);
  char* end = nullptr;
  // strtod stops at the first character it cannot use, so '12px' leaves end at 'p' and is refused.
  // '1e999' overflows to infinity, which isfinite refuses.
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && *end == '\0' && std::isfinite(out);
}

bool ScriptArgs::number(std::size_t i, double& out, double lo, double hi, std::string_view says) {
  if (scriptNumber(words_[i], out) && out >= lo && out <= hi) return true;
  if (!says.empty()) return fail(std::string(says));
  if (!scriptNumber(words_[i], out)) return fail("'" + quotedWord(words_[i]) + "' is not a number");
  std::ostringstream m;
  m << command_ << " takes a number from " << lo << " to " << hi << ", not " << quotedWord(words_[i]);
  return fail(m.str());
}

bool ScriptArgs::whole(std::size_t i, double lo, double hi, long long& out,
                       std::string_view says) {
  double v;
  // '1e3' passes as 1000 and '2.5' fails the floor test. The range is checked before the cast, so
  // lo and hi must themselves fit a long long.
  if (scriptNumber(words_[i], v) && v >= lo && v <= hi && v == std::floor(v)) {
    out = static_cast<long long>(v);
    return true;
  }
  if (!says.empty()) return fail(std::string(says));
  std::ostringstream m;
  m << command_ << " takes a whole number from " << lo << " to " << hi << ", not '"
    << quotedWord(words_[i]) << "'";
  return fail(m.str());
}

// After a failure out equals the number of kinds, one past the last index, so it must not be used.
bool ScriptArgs::choice(std::size_t i, std::initializer_list<std::string_view> kinds, int& out) {
  out = 0;
  for (std::string_view k : kinds) {
    if (k == words_[i]) return true;
    ++out;
  }
  std::string m = "'" + quotedWord(words_[i]) + "' is not one of the " + command_ + " kinds (";
  for (std::string_view k : kinds) m += std::string(k) + (k == *(kinds.end() - 1) ? ")" : ", ");
  return fail(m);
}

}  // namespace hideaway
