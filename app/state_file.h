#pragma once
// The state file: where the window keeps the book's memory (its place and its reading mode)
// between runs. The runner and scripted windows (--events) keep none unless --state names one.
//
//   defaultStateFile()   $XDG_STATE_HOME/hideaway/state, or ~/.local/state/hideaway/state
//                        when XDG_STATE_HOME is unset, empty or not absolute; empty without HOME
//   StateKeeper          loads the file once, silently taking nothing from a missing, unreadable
//                        or malformed one, and writes it again whenever the memory has changed:
//                        a temporary file in the same folder, renamed over the old one, so a
//                        crash or a full disk never leaves half a file

#include <iosfwd>
#include <string>

#include "runtime/book_memory.h"

namespace hideaway {

std::string defaultStateFile();

// Reads `path` into `memory`; false (memory untouched) when it is missing or not well formed.
bool loadStateFile(const std::string& path, BookMemory& memory);
// Writes it atomically, making its folder if need be; false with `error` saying why.
bool saveStateFile(const std::string& path, const BookMemory& memory, std::string& error);

class StateKeeper {
 public:
  // An empty path keeps nothing.
  explicit StateKeeper(std::string path) : path_(std::move(path)) {}
  // Loads the file into `memory` (before the stage starts).
  void load(BookMemory& memory);
  // Writes the memory when it changed since it was loaded or last written; a write that
  // fails is said once on `err`, and the book runs on.
  void keep(const BookMemory& memory, std::ostream& err);

 private:
  std::string path_;
  unsigned long kept_ = 0;
  bool told_ = false;
};

}  // namespace hideaway
