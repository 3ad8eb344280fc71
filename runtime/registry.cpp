#include "runtime/registry.h"

#include <algorithm>

#include "runtime/dotted_path.h"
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
  // A requirement entered before the behaviour stays part of the class's needs; what a
  // behaviour it replaces needed does not.
  needs.merge(e.required);
  e.needs = std::move(needs);
  e.make = std::move(make);
}

void Registry::require(const std::string& className, const Needs& needs) {
  Entry& e = entries_[className];
  e.required.merge(needs);
  e.needs.merge(needs);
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
// Follows "a.b.c" through the placements of the classes; "^" cannot be known of the class
// itself, so a path through it is not checked past it here (a leading "^." is checked in each
// class that places it, by check()).
std::string missingChild(const Symbol& s, const std::string& path) {
  const Symbol* at = &s;
  bool unknown = false, notClip = false;
  PathWalk w = walkPath(path, [&](std::string_view segment) {
    if (segment == "^") return !(unknown = true);
    if (!at) return !(notClip = true);
    const Placement* p = at->child(segment);
    if (!p) return false;
    at = p->symbol;
    return true;
  });
  if (w.ok || unknown) return {};
  if (notClip) return std::string(w.walked) + " (not a clip)";
  return std::string(w.walked) + (w.walked.empty() ? "" : ".") + std::string(w.failed);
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
      // "^.rest": checked in every class that places this one.
      if (path.rfind("^.", 0) != 0) continue;
      const std::string rest = path.substr(2);
      for (auto& [parentCls, parent] : book.symbols)
        for (const Placement& p : parent->placements) {
          if (p.symbol != symbol.get()) continue;
          std::string gone = missingChild(*parent, rest);
          if (!gone.empty())
            throw ContentError(where + ": its parent " + book.where(*parent) +
                               " is missing child '" + gone + "' (needs '" + path + "')");
        }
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
