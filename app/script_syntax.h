#pragma once
// The syntax both scripts share, the runner's (--script) and the event script's (--events): how
// a line splits into words, how numbers and words are read, and the shape of a command table.

#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace hideaway {

// The words of a line, split at blanks; anything from a '\r' on is dropped. A blank line and a
// line starting with # have none.
std::vector<std::string> scriptWords(const std::string& line);

// Reads the next line of a script into `line`; false at the end of the input. A line longer
// than limits::kMaxScriptLineBytes, or holding a NUL or another control character but a tab
// (or a '\r' before its end), leaves `fault` saying so, and reading should stop there: the
// rest of so long a line is not read.
bool readScriptLine(std::istream& in, std::string& line, std::string& fault);

// A word or a line as a message quotes it: its head only, control characters escaped.
std::string quotedWord(std::string_view word);

// The whole word as a finite number.
bool scriptNumber(std::string_view word, double& out);

// The words of a command after its name, with readers that say what is wrong with a word.
class ScriptArgs {
 public:
  ScriptArgs(std::string command, std::vector<std::string> words)
      : command_(std::move(command)), words_(std::move(words)) {}

  const std::string& command() const { return command_; }
  std::size_t size() const { return words_.size(); }
  const std::string& operator[](std::size_t i) const { return words_[i]; }

  // Each reader returns false and sets error() when word i is not what is asked for; `says`,
  // when given, is the whole message.
  bool number(std::size_t i, double& out, double lo = -std::numeric_limits<double>::max(),
              double hi = std::numeric_limits<double>::max(), std::string_view says = {});
  bool whole(std::size_t i, double lo, double hi, long long& out, std::string_view says = {});
  // The index of word i among `kinds`.
  bool choice(std::size_t i, std::initializer_list<std::string_view> kinds, int& out);
  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }
  const std::string& error() const { return error_; }

 private:
  std::string command_;  // "touch move"
  std::vector<std::string> words_;
  std::string error_;
};

// One command of a table: its name (one word, or two for a command of several kinds, such as
// "touch move"), its form for messages, how many words it takes after the name, what it does.
template <class Run>
struct ScriptCommand {
  std::string_view name;
  std::string_view form;
  std::size_t least = 0;
  std::size_t most = 0;
  Run run;
};
inline constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();

// Finds the command `words` (not empty) start with, two-word names before one-word ones. Null
// with `error` set when none is in the table or the count of words does not fit its form;
// `lead` goes before the form in "expected: ..." and `noun` names a command in messages.
template <class Run>
const ScriptCommand<Run>* findCommand(const std::vector<ScriptCommand<Run>>& table,
                                      const std::vector<std::string>& words,
                                      std::vector<std::string>& args, std::string& error,
                                      std::string_view lead = {},
                                      std::string_view noun = "command") {
  const ScriptCommand<Run>* found = nullptr;
  std::size_t nameWords = 0;
  std::vector<std::string_view> kinds;
  for (const ScriptCommand<Run>& c : table) {
    std::string_view name = c.name;
    std::size_t space = name.find(' ');
    if (space == std::string_view::npos) {
      if (name == words[0] && !found) found = &c, nameWords = 1;
    } else if (name.substr(0, space) == words[0]) {
      kinds.push_back(name.substr(space + 1));
      if (words.size() > 1 && name.substr(space + 1) == words[1]) {
        found = &c, nameWords = 2;
        break;
      }
    }
  }
  if (!found) {
    if (kinds.empty()) {
      error = "unknown " + std::string(noun) + " '" + quotedWord(words[0]) + "'";
    } else {
      error = quotedWord(words[0]) + " takes ";
      for (std::size_t i = 0; i < kinds.size(); ++i)
        error += std::string(i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ") +
                 std::string(kinds[i]);
    }
    return nullptr;
  }
  std::size_t count = words.size() - nameWords;
  if (count < found->least || count > found->most) {
    error = "expected: " + std::string(lead) + std::string(found->form);
    return nullptr;
  }
  args.assign(words.begin() + static_cast<std::ptrdiff_t>(nameWords), words.end());
  return found;
}

}  // namespace hideaway
