#pragma once
// BookMemory: what a book keeps between runs (its place, its reading mode), as a few named
// whole numbers. The front end fills it before the stage starts, from where it keeps them (a
// state file, the browser's storage), and keeps it again whenever changes() has moved on; the
// runner keeps nothing unless asked. Behaviours read it at set-up and write what changes; what
// they read is theirs to check (a value may come from an old or a damaged file).

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hideaway {

class BookMemory {
 public:
  std::optional<int> get(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  // Counts a change only when the value is new.
  void set(const std::string& name, int value) {
    auto it = values_.find(name);
    if (it != values_.end() && it->second == value) return;
    values_[name] = value;
    ++changes_;
  }
  const std::map<std::string, int, std::less<>>& values() const { return values_; }
  // Moves on with every change: a front end keeps the memory again when it differs from the
  // count it last kept.
  unsigned long changes() const { return changes_; }

 private:
  std::map<std::string, int, std::less<>> values_;
  unsigned long changes_ = 0;
};

}  // namespace hideaway
