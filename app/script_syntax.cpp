#include "app/script_syntax.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace hideaway {

std::vector<std::string> scriptWords(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('\r')));
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  if (!w.empty() && w[0][0] == '#') w.clear();
  return w;
}

bool scriptNumber(std::string_view word, double& out) {
  std::string s(word);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && *end == '\0' && std::isfinite(out);
}

bool ScriptArgs::number(std::size_t i, double& out, double lo, double hi, std::string_view says) {
  if (scriptNumber(words_[i], out) && out >= lo && out <= hi) return true;
  if (!says.empty()) return fail(std::string(says));
  if (!scriptNumber(words_[i], out)) return fail("'" + words_[i] + "' is not a number");
  std::ostringstream m;
  m << command_ << " takes a number from " << lo << " to " << hi << ", not " << words_[i];
  return fail(m.str());
}

bool ScriptArgs::whole(std::size_t i, double lo, double hi, long long& out,
                       std::string_view says) {
  double v;
  if (scriptNumber(words_[i], v) && v >= lo && v <= hi && v == std::floor(v)) {
    out = static_cast<long long>(v);
    return true;
  }
  if (!says.empty()) return fail(std::string(says));
  std::ostringstream m;
  m << command_ << " takes a whole number from " << lo << " to " << hi << ", not '" << words_[i]
    << "'";
  return fail(m.str());
}

bool ScriptArgs::choice(std::size_t i, std::initializer_list<std::string_view> kinds, int& out) {
  out = 0;
  for (std::string_view k : kinds) {
    if (k == words_[i]) return true;
    ++out;
  }
  std::string m = "'" + words_[i] + "' is not one of the " + command_ + " kinds (";
  for (std::string_view k : kinds) m += std::string(k) + (k == *(kinds.end() - 1) ? ")" : ", ");
  return fail(m);
}

}  // namespace hideaway
