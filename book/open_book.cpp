#include "book/open_book.h"

#include <new>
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

std::unique_ptr<Book> openBook(const std::filesystem::path& dir, const LoadOptions& options) {
  auto book = loadBook(dir, options);
  bookRegistry().check(*book);
  return book;
}

std::unique_ptr<Book> openBookOrReport(const std::filesystem::path& dir, std::ostream& err,
                                       const LoadOptions& options) {
  try {
    return openBook(dir, options);
  } catch (const ContentError& e) {
    err << "error: " << e.what() << "\n";
  } catch (const std::bad_alloc&) {
    // The last catch: whatever the content did, it ends here as one line, not in terminate.
    err << "error: " << dir.string() << ": out of memory while loading the book\n";
  } catch (const std::exception& e) {
    err << "error: " << dir.string() << ": " << e.what() << "\n";
  } catch (...) {
    err << "error: " << dir.string() << ": the book could not be loaded\n";
  }
  return nullptr;
}

}  // namespace hideaway
