#include "book/open_book.h"

#include <new>
#include <ostream>

#include "book/subsystems.h"
#include "runtime/content_files.h"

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
  const std::string& shown = options.shown;
  // Whatever the content or a library put in the message, it is printed as one line.
  auto report = [&err](const std::string& message) {
    err << "hideaway: " << oneLine(message) << "\n";
  };
  try {
    std::unique_ptr<Book> book = openBook(dir, options);
    for (const std::string& w : book->warnings) report("warning: " + w);
    return book;
  } catch (const ContentError& e) {
    report(e.what());
  } catch (const std::bad_alloc&) {
    // The last catch: whatever the content did, it ends here as one line, not in terminate.
    report(shown + ": out of memory while loading the book");
  } catch (const std::exception& e) {
    report(shown + ": " + e.what());
  } catch (...) {
    report(shown + ": the book could not be loaded");
  }
  return nullptr;
}

}  // namespace hideaway
