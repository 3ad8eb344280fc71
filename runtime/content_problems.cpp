/*
 * Gathers errors and warnings in the order found, dropping repeats. The public adders all end in
 * add(), which takes the printed line as a problem's identity, so the same message with another
 * hint or severity is kept as a separate problem.
 */
#include "runtime/content_problems.h"

#include "runtime/book.h"
#include "runtime/content_files.h"

namespace hideaway {

void ContentProblems::add(ContentProblem p) {
  std::string key = problemLine(p);
  if (!seen_.insert(key).second) return;
  list_.push_back(std::move(p));
}

void ContentProblems::error(const ContentError& e) { error(e.what(), e.hint()); }

void ContentProblems::error(std::string message, std::string hint) {
  add({ContentProblem::Severity::Error, std::move(message), std::move(hint)});
}

void ContentProblems::warning(std::string message, std::string hint) {
  add({ContentProblem::Severity::Warning, std::move(message), std::move(hint)});
}

int ContentProblems::errors() const {
  int n = 0;
  for (const ContentProblem& p : list_) n += p.severity == ContentProblem::Severity::Error;
  return n;
}

// There are only two severities, so whatever is not an error is a warning.
int ContentProblems::warnings() const { return int(list_.size()) - errors(); }

std::string problemLine(const ContentProblem& p) {
  std::string line = p.severity == ContentProblem::Severity::Error ? "error: " : "warning: ";
  line += p.message;
  if (!p.hint.empty()) line += "; " + p.hint;
  // Escaping comes after the joining, so it covers the hint as well as the message.
  return oneLine(line);
}

}  // namespace hideaway
