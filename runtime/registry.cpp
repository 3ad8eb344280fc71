#include "runtime/registry.h"

#include <algorithm>

#include "runtime/dotted_path.h"
#include "runtime/content_files.h"
#include "runtime/kind_params.h"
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
  addAll(fromRoot, more.fromRoot);
  for (const LabelAt& l : more.labelsAt)
    if (std::find(labelsAt.begin(), labelsAt.end(), l) == labelsAt.end()) labelsAt.push_back(l);
  frames = std::max(frames, more.frames);
}

namespace {
// Wraps a maker so that each behaviour it makes knows the root paths its needs declare.
Registry::Make declaring(Registry::Make make, const Needs& needs) {
  auto paths = std::make_shared<const std::vector<std::string>>(needs.fromRoot);
  return [make = std::move(make), paths](ClipRef self) {
    std::unique_ptr<Behaviour> b = make(self);
    if (b) b->declareReach(paths);
    return b;
  };
}
}  // namespace

void Registry::add(const std::string& className, Needs needs, Make make) {
  Entry& e = entries_[className];
  // A requirement entered before the behaviour stays part of the class's needs; what a
  // behaviour it replaces needed does not.
  needs.merge(e.required);
  e.needs = std::move(needs);
  e.make = make ? declaring(std::move(make), e.needs) : Make();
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

void Registry::addKind(const std::string& kind, Bind bind) { kinds_[kind] = std::move(bind); }

bool Registry::hasKind(std::string_view kind) const { return kinds_.count(kind) > 0; }

BehaviourFactory Registry::factory() const {
  return [this](const Symbol& symbol, ClipRef self) -> std::unique_ptr<Behaviour> {
    if (symbol.behaviour && symbol.behaviour->make) return symbol.behaviour->make(self);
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

namespace {
// The class at `path` below `s` (the path walks placements), or null.
const Symbol* classAt(const Symbol& s, const std::string& path) {
  if (path.empty()) return &s;
  const Symbol* at = &s;
  PathWalk w = walkPath(path, [&](std::string_view segment) {
    if (!at) return false;
    const Placement* p = at->child(segment);
    if (!p) return false;
    at = p->symbol;
    return true;
  });
  return w.ok ? at : nullptr;
}

// Splits "^.^.rest" into its number of leading "^" and the rest.
std::pair<int, std::string> upward(const std::string& path) {
  int ups = 0;
  std::size_t at = 0;
  while (path.compare(at, 2, "^.") == 0) {
    ++ups;
    at += 2;
  }
  if (path.compare(at, std::string::npos, "^") == 0) return {ups + 1, std::string()};
  return {ups, path.substr(at)};
}

// Calls `fn` with every class that places `s` `ups` levels up (each chain of placements).
void eachPlacer(const Book& book, const Symbol& s, int ups,
                const std::function<void(const Symbol&)>& fn) {
  if (ups == 0) return fn(s);
  for (auto& [cls, parent] : book.symbols)
    for (const Placement& p : parent->placements)
      if (p.symbol == &s) {
        eachPlacer(book, *parent, ups - 1, fn);
        break;
      }
}
}  // namespace

void Registry::checkNeeds(Book& book, const Symbol& symbol, const Needs& n) const {
  const std::string where = book.where(symbol);
  for (const std::string& path : n.children) {
    const auto [upsFound, restFound] = upward(path);
    const int ups = upsFound;
    const std::string rest = restFound;
    if (ups == 0) {
      std::string missing = missingChild(symbol, path);
      if (!missing.empty())
        throw ContentError(where + ": missing child '" + missing + "' (needs '" + path + "')");
      continue;
    }
    // "^.rest": checked in every class that places this one (and so on up).
    eachPlacer(book, symbol, ups, [&](const Symbol& placer) {
      std::string gone = missingChild(placer, rest);
      if (!gone.empty())
        throw ContentError(where + ": " + (ups == 1 ? "its parent " : "its ancestor ") +
                           book.where(placer) + " is missing child '" + gone + "' (needs '" +
                           path + "')");
    });
  }
  for (const std::string& label : n.labels)
    if (!symbol.labelFrame(label))
      throw ContentError(where + ": missing label \"" + label + "\"");
  if (symbol.frames < n.frames)
    throw ContentError(where + ": has " + std::to_string(symbol.frames) +
                       " frames, needs at least " + std::to_string(n.frames));
  const Symbol* root = book.symbol(book.rootClass);
  for (const std::string& path : n.fromRoot) {
    std::string missing = root ? missingChild(*root, path) : path;
    if (!missing.empty())
      throw ContentError(where + ": the root is missing child '" + missing + "' (needs '" +
                         path + "' from the root)");
  }
  for (const Needs::LabelAt& l : n.labelsAt) {
    auto check = [&](const Symbol& from, const std::string& path) {
      const Symbol* at = classAt(from, path);
      if (!at) {
        std::string missing = missingChild(from, path);
        throw ContentError(where + ": missing child '" + (missing.empty() ? path : missing) +
                           "' (needs its label \"" + l.label + "\")");
      }
      if (!at->labelFrame(l.label))
        throw ContentError(where + ": missing label \"" + l.label + "\" at '" +
                           (l.fromRoot ? "root." : "") + l.path + "' (class '" +
                           shownName(at->className) + "' of " + at->file + ")");
    };
    if (l.fromRoot) {
      if (root) check(*root, l.path);
      continue;
    }
    const auto [upsFound, restFound] = upward(l.path);
    const int ups = upsFound;
    const std::string rest = restFound;
    eachPlacer(book, symbol, ups, [&](const Symbol& placer) { check(placer, rest); });
  }
  for (const std::string& picture : n.pictures) {
    std::string error;
    if (!addPicture(book, picture, error)) throw ContentError(where + ": " + error);
  }
}

void Registry::check(Book& book) const {
  for (auto& [cls, symbol] : book.symbols) {
    auto it = entries_.find(cls);
    if (symbol->behaviour) {
      BehaviourSpec& spec = *symbol->behaviour;
      const std::string where = book.where(*symbol) + ": behaviour \"" + shownName(spec.kind) + "\"";
      if (it != entries_.end() && it->second.make)
        throw ContentError(where + ": the class already has a behaviour of its own");
      auto kind = kinds_.find(spec.kind);
      if (kind == kinds_.end()) {
        std::string known;
        for (auto& [name, bind] : kinds_) known += (known.empty() ? "" : ", ") + name;
        throw ContentError(book.where(*symbol) + ": behaviour: \"kind\" \"" +
                           shownName(spec.kind) + "\" is not a kind (the kinds: " + known + ")");
      }
      KindParams params(*spec.params, where, &book);
      Bound bound = kind->second(params);
      // What others reach in the clip, declared with it: any kind takes "needs".
      KindParams declared = params.object("needs");
      Needs more;
      more.children = declared.names("children");
      more.labels = declared.names("labels");
      declared.done();
      bound.needs.merge(more);
      params.done();
      if (it != entries_.end()) bound.needs.merge(it->second.required);
      checkNeeds(book, *symbol, bound.needs);
      spec.make = declaring(std::move(bound.make), bound.needs);
      continue;
    }
    if (it == entries_.end()) continue;
    checkNeeds(book, *symbol, it->second.needs);
  }
}

}  // namespace hideaway
