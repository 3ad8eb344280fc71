#include "book/open_book.h"

#include <ostream>

#include "book/subsystems.h"

namespace hideaway {

const Registry& bookRegistry() {
  static const Registry registry = [] {
    Registry r;
    registerSubsystems(r);
    return r;
  }();
  return registry;
}

std::unique_ptr<Book> openBook(const std::filesystem::path& dir) {
  auto book = loadBook(dir);
  bookRegistry().check(*book);
  return book;
}

std::unique_ptr<Book> openBookOrReport(const std::filesystem::path& dir, std::ostream& err) {
  try {
    return openBook(dir);
  } catch (const ContentError& e) {
    err << "error: " << e.what() << "\n";
    return nullptr;
  }
}

}  // namespace hideaway
