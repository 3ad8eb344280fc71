#pragma once
// Where the book's content is when no --content names it: beside an installed program
// (PREFIX/share/hideaway/content for PREFIX/bin/hideaway), else the source tree's content/.

#include <string>

namespace hideaway {

std::string defaultContentDir();

}  // namespace hideaway
