/*
 * Turns a BookMemory into lines of text and back. Reading takes the text apart line by line into a
 * map of its own, each name and number passing its check first, and copies that map into the
 * memory only once the whole text has passed. Every refusal therefore returns before the memory is
 * touched.
 */
#include "app/state_text.h"

#include <cctype>
#include <map>

namespace hideaway {

namespace {
constexpr std::string_view kHead = "hideaway-state 1";
constexpr std::size_t kMaxEntries = 32, kMaxName = 32, kMaxDigits = 10;
constexpr long long kMaxValue = 1000000000;

bool isName(std::string_view s) {
  if (s.empty() || s.size() > kMaxName || !std::isalpha(static_cast<unsigned char>(s[0])))
    return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

bool readValue(std::string_view s, int& out) {
  bool minus = !s.empty() && s[0] == '-';
  if (minus) s.remove_prefix(1);
  // A lone "-" is empty by now and refused. Ten digits at most keep v below 10^10, so the sum
  // cannot overflow and the range can wait until after the loop.
  if (s.empty() || s.size() > kMaxDigits) return false;
  long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > kMaxValue) return false;
  out = static_cast<int>(minus ? -v : v);
  return true;
}
}  // namespace

std::string stateText(const BookMemory& memory) {
  std::string out(kHead);
  out += "\n";
  for (const auto& [name, value] : memory.values())
    out += name + " " + std::to_string(value) + "\n";
  return out;
}

bool readStateText(std::string_view text, BookMemory& memory) {
  if (text.size() > kMaxStateBytes) return false;
  std::map<std::string, int> found;
  bool head = false;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!head) {
      if (line != kHead) return false;
      head = true;
      continue;
    }
    if (line.empty() && text.empty()) break;  // the last line's end
    std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return false;
    std::string_view name = line.substr(0, space);
    int value = 0;
    if (!isName(name) || !readValue(line.substr(space + 1), value)) return false;
    // A name given twice is refused, as emplace does not insert it again; so is a 33rd entry.
    if (!found.emplace(std::string(name), value).second || found.size() > kMaxEntries) return false;
  }
  if (!head) return false;
  for (const auto& [name, value] : found) memory.set(name, value);
  return true;
}

}  // namespace hideaway
