#pragma once
// The book's memory (runtime/book_memory.h) as text, the same in the state file and in the
// browser's storage:
//
//   hideaway-state 1
//   readMode 2
//   stop 5
//
// A name is a letter then letters, digits or '_' (at most 32); a value a whole number within
// +-10^9. Reading is strict: anything else, more than 32 entries or 4 KB, and the whole text is
// refused, so a damaged file is never half taken.

#include <string>
#include <string_view>

#include "runtime/book_memory.h"

namespace hideaway {

inline constexpr std::size_t kMaxStateBytes = 4096;

std::string stateText(const BookMemory& memory);
// Sets every entry of `text` in `memory`; false, with `memory` untouched, unless it is well formed.
bool readStateText(std::string_view text, BookMemory& memory);

}  // namespace hideaway
