#pragma once
// `hideaway check [DIR]` (or --content DIR): the book checked without a window or a sound
// device; every problem one line on stdout ("error: ..." or "warning: ...", with "did you mean
// ...?" where a known name is near), then the count. Exit 0 clean, 2 with an error; warnings
// alone exit 0, and 2 with HIDEAWAY_STRICT_CONTENT=1, where a load refuses them.
// `hideaway check --list-keys [DIR]`: instead, as JSON, every key the loader reads, by the
// object it is read in, and every key each behaviour kind reads, with how (the schema test's
// list of what the schemas must describe).

#include <iosfwd>

#include "app/options.h"

namespace hideaway {

int runCheck(const Options& options, std::ostream& out);

}  // namespace hideaway
