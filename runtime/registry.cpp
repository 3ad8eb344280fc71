#include "runtime/registry.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "runtime/dotted_path.h"
#include "runtime/content_files.h"
#include "runtime/content_keys.h"
#include "runtime/content_problems.h"
#include "runtime/kind_params.h"
#include "runtime/near_names.h"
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

void Registry::addKeyOfEveryKind(const std::string& key, BindKey bind) {
  const auto& listed = content_keys::kEveryKind;
  if (std::find(std::begin(listed), std::end(listed), key) == std::end(listed))
    throw std::logic_error("the key \"" + key + "\" is not in content_keys::kEveryKind");
  everyKind_[key] = std::move(bind);
}

Registry::Bound Registry::withKeysOfEveryKind(Bound bound, KindParams& params,
                                              const Book& book) const {
  std::vector<std::function<void(ClipRef)>> attaches;
  for (const auto& [key, bind] : everyKind_) {
    if (!params.has(key.c_str())) continue;
    Attached a = bind(params, book);
    bound.needs.merge(a.needs);
    attaches.push_back(std::move(a.attach));
  }
  if (!attaches.empty())
    bound.make = [make = std::move(bound.make), attaches](ClipRef self) {
      std::unique_ptr<Behaviour> b = make(self);
      for (const auto& attach : attaches) attach(self);
      return b;
    };
  return bound;
}

std::vector<std::string> Registry::kindNames() const {
  std::vector<std::string> out;
  for (auto& [name, bind] : kinds_) out.push_back(name);
  return out;
}

const Registry::Bind* Registry::kind(std::string_view name) const {
  auto it = kinds_.find(name);
  return it == kinds_.end() ? nullptr : &it->second;
}

BehaviourFactory Registry::factory() const {
  return [this](const Symbol& symbol, ClipRef self) -> std::unique_ptr<Behaviour> {
    if (symbol.behaviour && symbol.behaviour->make) return symbol.behaviour->make(self);
    auto it = entries_.find(symbol.className);
    return it == entries_.end() || !it->second.make ? nullptr : it->second.make(self);
  };
}

namespace {
// What a path lacks: the part of it walked and the segment missing ("soundbank.cuckoo"), empty
// when nothing is; with the nearest name there ("did you mean `soundbank.cuckoo01`?").
struct MissingChild {
  std::string path;
  std::string hint;
  bool unresolved = false;  // the walk met a child of an unknown class (a check goes on past it)
};

// The instance names a class places.
std::vector<std::string> childNames(const Symbol& s) {
  std::vector<std::string> out;
  for (const Placement& p : s.placements)
    if (!p.name.empty() && std::find(out.begin(), out.end(), p.name) == out.end())
      out.push_back(p.name);
  return out;
}

std::vector<std::string> labelNames(const Symbol& s) {
  std::vector<std::string> out;
  for (const Label& l : s.labels) out.push_back(l.name);
  return out;
}

// Follows "a.b.c" through the placements of the classes; "^" cannot be known of the class
// itself, so a path through it is not checked past it here (a leading "^." is checked in each
// class that places it, by check()).
MissingChild missingChild(const Symbol& s, const std::string& path) {
  const Symbol* at = &s;
  bool unknown = false, notClip = false, unresolved = false;
  PathWalk w = walkPath(path, [&](std::string_view segment) {
    if (segment == "^") return !(unknown = true);
    if (!at) return !(notClip = true);
    const Placement* p = at->child(segment);
    if (!p) return false;
    // Only a check keeps a clip child whose class it could not find: its own problem is said.
    if (p->kind == NodeKind::Clip && !p->symbol) return !(unknown = unresolved = true);
    at = p->symbol;
    return true;
  });
  if (w.ok || unknown) return {{}, {}, unresolved};
  if (notClip) return {std::string(w.walked) + " (not a clip)", {}};
  const std::string head = std::string(w.walked) + (w.walked.empty() ? "" : ".");
  std::string near = nearestName(w.failed, childNames(*at));
  return {head + std::string(w.failed), near.empty() ? "" : "did you mean `" + head + near + "`?"};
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

void Registry::checkNeeds(Book& book, const Symbol& symbol, const Needs& n,
                          ContentProblems* problems) const {
  // Each need on its own: a check says every one missing.
  auto attempt = [problems](auto&& fn) { return attemptPart(problems, fn); };
  const std::string where = book.where(symbol);
  // Paths already said to be missing ("root." first for those from the root): a label needed
  // on one is the same problem, not said again.
  std::set<std::string> saidMissing;
  for (const std::string& path : n.children) {
    const auto [upsFound, restFound] = upward(path);
    const int ups = upsFound;
    const std::string rest = restFound;
    if (ups == 0) {
      attempt([&] {
        MissingChild missing = missingChild(symbol, path);
        if (!missing.path.empty()) {
          saidMissing.insert(missing.path);
          throw ContentError(
              where + ": missing child '" + missing.path + "' (needs '" + path + "')",
              missing.hint);
        }
      });
      continue;
    }
    // "^.rest": checked in every class that places this one (and so on up).
    eachPlacer(book, symbol, ups, [&](const Symbol& placer) {
      attempt([&] {
        MissingChild gone = missingChild(placer, rest);
        if (!gone.path.empty())
          throw ContentError(where + ": " + (ups == 1 ? "its parent " : "its ancestor ") +
                                 book.where(placer) + " is missing child '" + gone.path +
                                 "' (needs '" + path + "')",
                             gone.hint);
      });
    });
  }
  for (const std::string& label : n.labels)
    attempt([&] {
      if (!symbol.labelFrame(label))
        throw ContentError(where + ": missing label \"" + label + "\"",
                           didYouMean(label, labelNames(symbol)));
    });
  attempt([&] {
    if (symbol.frames < n.frames)
      throw ContentError(where + ": has " + std::to_string(symbol.frames) +
                         " frames, needs at least " + std::to_string(n.frames));
  });
  const Symbol* root = book.symbol(book.rootClass);
  // A check goes on without a root class (its own problem is said) and cannot judge these.
  const bool rootUnknown = problems && !root;
  for (const std::string& path : n.fromRoot) {
    if (rootUnknown) break;
    attempt([&] {
      MissingChild missing = root ? missingChild(*root, path) : MissingChild{path, {}};
      if (!missing.path.empty()) {
        saidMissing.insert("root." + missing.path);
        throw ContentError(where + ": the root is missing child '" + missing.path + "' (needs '" +
                               path + "' from the root)",
                           missing.hint);
      }
    });
  }
  for (const Needs::LabelAt& l : n.labelsAt) {
    auto check = [&](const Symbol& from, const std::string& path) {
      attempt([&] {
        const Symbol* at = classAt(from, path);
        if (!at) {
          MissingChild missing = missingChild(from, path);
          if (missing.unresolved) return;
          if (&from == &symbol || l.fromRoot)
            if (saidMissing.count((l.fromRoot ? "root." : "") + missing.path)) return;
          throw ContentError(where + ": missing child '" +
                                 (missing.path.empty() ? path : missing.path) +
                                 "' (needs its label \"" + l.label + "\")",
                             missing.hint);
        }
        if (!at->labelFrame(l.label))
          throw ContentError(where + ": missing label \"" + l.label + "\" at '" +
                                 (l.fromRoot ? "root." : "") + l.path + "' (class '" +
                                 shownName(at->className) + "' of " + at->file + ")",
                             didYouMean(l.label, labelNames(*at)));
      });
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
    attempt([&] {
      std::string error;
      if (!addPicture(book, picture, error))
        throw ContentError(where + ": " + error, nearestPictureHint(book.dir, picture));
    });
  }
}

void Registry::check(Book& book, ContentProblems* problems) const {
  for (auto& entry : book.symbols) {
    const std::string& cls = entry.first;
    const std::unique_ptr<Symbol>& symbol = entry.second;
    auto it = entries_.find(cls);
    if (symbol->behaviour) {
      // A check that cannot bind the kind says why and goes on with the next class.
      attemptPart(problems, [&] {
        BehaviourSpec& spec = *symbol->behaviour;
        const std::string where =
            book.where(*symbol) + ": behaviour \"" + shownName(spec.kind) + "\"";
        if (it != entries_.end() && it->second.make)
          throw ContentError(where + ": the class already has a behaviour of its own");
        auto kind = kinds_.find(spec.kind);
        if (kind == kinds_.end()) {
          std::string known;
          std::vector<std::string> names;
          for (auto& [name, bind] : kinds_) {
            known += (known.empty() ? "" : ", ") + name;
            names.push_back(name);
          }
          throw ContentError(book.where(*symbol) + ": behaviour: \"kind\" \"" +
                                 shownName(spec.kind) + "\" is not a kind (the kinds: " + known +
                                 ")",
                             didYouMean(spec.kind, names));
        }
        KindParams params(*spec.params, where, &book);
        Bound bound = withKeysOfEveryKind(kind->second(params), params, book);
        // What others reach in the clip, declared with it: any kind takes "needs".
        attemptPart(problems, [&] {
          KindParams declared = params.object("needs");
          Needs more;
          more.children = declared.names("children");
          more.labels = declared.names("labels");
          declared.done(problems);
          bound.needs.merge(more);
        });
        params.done(problems);
        if (it != entries_.end()) bound.needs.merge(it->second.required);
        checkNeeds(book, *symbol, bound.needs, problems);
        spec.make = declaring(std::move(bound.make), bound.needs);
      });
      continue;
    }
    if (it == entries_.end()) continue;
    checkNeeds(book, *symbol, it->second.needs, problems);
  }
}

}  // namespace hideaway
