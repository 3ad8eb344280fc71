#pragma once
// `hideaway check`: every problem of a content folder at once, found by loading it as a check
// (no window, no sound device, nothing decoded past its headers) against the whole book's
// registry. A front end that reloads a changed book asks the same for a scratch copy.

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/content_problems.h"

namespace hideaway {

// The problems of the book in DIR, which messages name SHOWN ("content", or the folder as the
// user gave it), in the order found, each once; empty when the book is clean. The first error
// is the line a normal load of the book prints. Nothing thrown gets past it.
std::vector<ContentProblem> checkBook(const std::filesystem::path& dir,
                                      const std::string& shown = "content");

}  // namespace hideaway
