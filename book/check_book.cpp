/*
 * Loads a book and checks it against the registry, both filling one problem list, to which a
 * caught exception adds its message.
 */
#include "book/check_book.h"

#include <new>

#include "book/open_book.h"

namespace hideaway {

std::vector<ContentProblem> checkBook(const std::filesystem::path& dir, const std::string& shown) {
  ContentProblems problems;
  LoadOptions options;
  options.shown = shown;
  options.problems = &problems;
  try {
    std::unique_ptr<Book> book = loadBook(dir, options);
    // Skipped when loadBook throws, so the list then holds no registry problems.
    bookRegistry().check(*book, &problems);
  } catch (const ContentError& e) {
    problems.error(e);
  } catch (const std::bad_alloc&) {
    problems.error(shown + ": out of memory while loading the book");
  } catch (const std::exception& e) {
    problems.error(shown + ": " + e.what());
  }
  // Also reached after a caught exception, keeping the problems gathered before it.
  return problems.list();
}

}  // namespace hideaway
