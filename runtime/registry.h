#pragma once
// The behaviour registry: binds the content's class names to behaviours, with what each
// behaviour needs of its class (children, labels, frames, pictures), checked at load time.
// It knows no book: each subsystem's register function fills it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/behaviour.h"
#include "runtime/book.h"
#include "runtime/stage.h"

namespace hideaway {

struct Needs {
  // Instance paths below the clip: "butt", "head.mouth"; "^.name" below its parent, checked in
  // every class that places it.
  std::vector<std::string> children;
  std::vector<std::string> labels;    // frame labels of the class
  int frames = 0;                     // the class has at least this many frames
  std::vector<std::string> pictures;  // pictures of content/pictures/ it makes by name
  // Paths from the book's root that it reaches (the sound bank's "soundbank.cuckoo").
  std::vector<std::string> fromRoot;
  // A label that a clip it reaches must hold: at `path` below the clip ("" the clip itself,
  // "^." from its parent), or from the book's root.
  struct LabelAt {
    std::string path;
    std::string label;
    bool fromRoot = false;
    bool operator==(const LabelAt&) const = default;
  };
  std::vector<LabelAt> labelsAt;

  // Adds what `more` asks for; paths and labels already asked for are not repeated.
  void merge(const Needs& more);
};

class KindParams;

class Registry {
 public:
  using Make = std::function<std::unique_ptr<Behaviour>(ClipRef)>;
  // A behaviour kind bound from a symbol's "behaviour" object: what it needs of the class and
  // how it makes each clip's behaviour, both from the one definition the parameters give.
  struct Bound {
    Needs needs;
    Make make;
  };
  using Bind = std::function<Bound(KindParams&)>;

  void add(const std::string& className, Needs needs, Make make);
  // The common case: a behaviour class with a static needs() and a (ClipRef) constructor.
  template <class B>
  void add(const std::string& className) {
    add(className, B::needs(), [](ClipRef self) { return std::make_unique<B>(self); });
  }
  // What a subsystem needs of a class that another subsystem's behaviour runs (the page stops
  // reach their clips by path from the root): checked with that class, added to its needs.
  void require(const std::string& className, const Needs& needs);
  bool has(std::string_view className) const;
  // A kind of behaviour that the content names in a symbol's "behaviour": {"kind": NAME}.
  void addKind(const std::string& kind, Bind bind);
  // The common case: a kind that takes no parameters, for a behaviour class with a static
  // needs() and a (ClipRef) constructor.
  template <class B>
  void addKind(const std::string& kind) {
    addKind(kind, [](KindParams&) {
      return Bound{B::needs(), [](ClipRef self) { return std::make_unique<B>(self); }};
    });
  }
  bool hasKind(std::string_view kind) const;
  // The kinds' names, sorted; and one kind's binding, for a check that lists what kinds read.
  std::vector<std::string> kindNames() const;
  const Bind* kind(std::string_view name) const;

  // A key that every kind's behaviour object may hold besides its own ("onStop": a clip's rules
  // for the page stops' news), read by the subsystem that enters it: what it needs of the class
  // and what it attaches to each clip of the class, after the kind's own behaviour is made.
  // The key must be one of content_keys::kEveryKind.
  struct Attached {
    Needs needs;
    std::function<void(ClipRef)> attach;
  };
  using BindKey = std::function<Attached(KindParams& behaviour, const Book& book)>;
  void addKeyOfEveryKind(const std::string& key, BindKey bind);

  // Every class of the book that has a behaviour or a requirement, checked against what it
  // needs; the content's behaviour objects are read and bound to their kinds. Throws
  // ContentError naming the file, the symbol, its instance path and what is missing or wrong;
  // loads the pictures the behaviours make. With `problems`, every fault goes there instead
  // and the check goes on (a need, a class, a key of a kind at a time).
  void check(Book& book, ContentProblems* problems = nullptr) const;
  BehaviourFactory factory() const;

 private:
  struct Entry {
    Needs needs;     // the behaviour's and the requirements
    Needs required;  // what other subsystems require of the class
    Make make;       // empty for a class that is only required of
  };
  void checkNeeds(Book& book, const Symbol& symbol, const Needs& n,
                  ContentProblems* problems) const;
  // The kind's binding with what the keys of every kind in `params` need and attach.
  Bound withKeysOfEveryKind(Bound bound, KindParams& params, const Book& book) const;
  std::map<std::string, Entry, std::less<>> entries_;
  std::map<std::string, Bind, std::less<>> kinds_;
  std::map<std::string, BindKey, std::less<>> everyKind_;
};

}  // namespace hideaway
