#pragma once
// The behaviour registry: binds the content's class names to behaviours, with what each
// behaviour needs of its class (children, labels, frames, pictures), checked at load time.

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace hideaway {

struct Needs {
  std::vector<std::string> children;  // instance paths below the clip: "butt", "head.mouth"
  std::vector<std::string> labels;    // frame labels of the class
  int frames = 0;                     // the class has at least this many frames
  std::vector<std::string> pictures;  // pictures of content/pictures/ it makes by name
};

class Registry {
 public:
  using Make = std::function<std::unique_ptr<Behaviour>(ClipRef)>;

  void add(const std::string& className, Needs needs, Make make);
  // The common case: a behaviour class with a static needs() and a (ClipRef) constructor.
  template <class B>
  void add(const std::string& className) {
    add(className, B::needs(), [](ClipRef self) { return std::make_unique<B>(self); });
  }
  bool has(std::string_view className) const { return entries_.count(std::string(className)); }

  // Every class of the book that has a behaviour, checked against what it needs. Throws
  // ContentError naming the file, the symbol, its instance path and what is missing; loads
  // the pictures the behaviours make.
  void check(Book& book) const;
  BehaviourFactory factory() const;

 private:
  struct Entry {
    Needs needs;
    Make make;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

// The registry of the whole book, filled once by each subsystem's register function.
const Registry& bookRegistry();

// Loads a content folder and checks it against the registry: the one way the program opens a
// book. Throws ContentError.
std::unique_ptr<Book> openBook(const std::filesystem::path& dir);
// The same for front ends: a fault is printed as one "error: ..." line and gives null.
std::unique_ptr<Book> openBookOrReport(const std::filesystem::path& dir, std::ostream& err);

}  // namespace hideaway
