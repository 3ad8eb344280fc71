#include "runtime/registry.h"

#include <algorithm>

#include "runtime/runtime.h"

namespace hideaway {

void Needs::merge(const Needs& more) {
  auto addAll = [](std::vector<std::string>& to, const std::vector<std::string>& from) {
    for (const std::string& s : from)
      if (std::find(to.begin(), to.end(), s) == to.end()) to.push_back(s);
  };
  addAll(children, more.children);
  addAll(labels, more.labels);
  addAll(pictures, more.pictures);
  frames = std::max(frames, more.frames);
}

void Registry::add(const std::string& className, Needs needs, Make make) {
  Entry& e = entries_[className];
  // A requirement entered before the behaviour stays part of the class's needs.
  needs.merge(e.needs);
  e = Entry{std::move(needs), std::move(make)};
}

void Registry::require(const std::string& className, const Needs& needs) {
  entries_[className].needs.merge(needs);
}

bool Registry::has(std::string_view className) const {
  auto it = entries_.find(className);
  return it != entries_.end() && it->second.make;
}

BehaviourFactory Registry::factory() const {
  return [this](const Symbol& symbol, ClipRef self) -> std::unique_ptr<Behaviour> {
    auto it = entries_.find(symbol.className);
    return it == entries_.end() || !it->second.make ? nullptr : it->second.make(self);
  };
}

namespace {
// Follows "a.b.c" through the placements of the classes; "^" cannot be known statically.
std::string missingChild(const Symbol& s, const std::string& path) {
  const Symbol* at = &s;
  std::size_t start = 0;
  std::string walked;
  while (start <= path.size()) {
    std::size_t dot = path.find('.', start);
    std::string seg = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (seg == "^") return {};
    const Placement* p = at ? at->child(seg) : nullptr;
    walked += (walked.empty() ? "" : ".") + seg;
    if (!p) return walked;
    if (dot == std::string::npos) return {};
    at = p->symbol;
    if (!at) return walked + " (not a clip)";
    start = dot + 1;
  }
  return {};
}
}  // namespace

void Registry::check(Book& book) const {
  for (auto& [cls, symbol] : book.symbols) {
    auto it = entries_.find(cls);
    if (it == entries_.end()) continue;
    const Needs& n = it->second.needs;
    const std::string where = book.where(*symbol);
    for (const std::string& path : n.children) {
      std::string missing = missingChild(*symbol, path);
      if (!missing.empty())
        throw ContentError(where + ": missing child '" + missing + "' (needs '" + path + "')");
    }
    for (const std::string& label : n.labels)
      if (!symbol->labelFrame(label))
        throw ContentError(where + ": missing label \"" + label + "\"");
    if (symbol->frames < n.frames)
      throw ContentError(where + ": has " + std::to_string(symbol->frames) +
                         " frames, needs at least " + std::to_string(n.frames));
    for (const std::string& picture : n.pictures) {
      std::string error;
      if (!addPicture(book, picture, error)) throw ContentError(where + ": " + error);
    }
  }
}

}  // namespace hideaway
