#pragma once
// The problems of a content folder, collected by a check rather than stopping at the first:
// what `hideaway check` prints, and what a front end that reloads a book shows of an edit.

#include <set>
#include <string>
#include <vector>

namespace hideaway {

class ContentError;

struct ContentProblem {
  // An error stops a normal load (its message is the line that load prints); a warning is what
  // a load lets pass but says: an unknown key.
  enum class Severity { Error, Warning };
  Severity severity = Severity::Error;
  std::string message;  // "content/x.json: symbol 'cat' at root.cat: missing child 'head'"
  std::string hint;     // "did you mean `heads`?", or empty where nothing is known to be right
};

class ContentProblems {
 public:
  void error(const ContentError& e);
  void error(std::string message, std::string hint = {});
  void warning(std::string message, std::string hint = {});
  // In the order found; a problem found again (the same line) is kept once.
  const std::vector<ContentProblem>& list() const { return list_; }
  int errors() const;
  int warnings() const;

 private:
  void add(ContentProblem p);
  std::vector<ContentProblem> list_;
  std::set<std::string> seen_;
};

// One line for a problem: "error: MESSAGE; did you mean `x`?", control characters escaped.
std::string problemLine(const ContentProblem& p);

}  // namespace hideaway

#include "runtime/book.h"

namespace hideaway {

// Runs one part of a load or a check. Without a collector its fault goes through, so that the
// first one stops the load as it always has; with one the fault is recorded and false returned,
// and the caller skips that part and goes on with the next.
template <class Fn>
bool attemptPart(ContentProblems* problems, Fn&& fn) {
  if (!problems) {
    fn();
    return true;
  }
  try {
    fn();
    return true;
  } catch (const ContentError& e) {
    problems->error(e);
  }
  return false;
}

}  // namespace hideaway
