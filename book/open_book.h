#pragma once
// The book: every subsystem's behaviours in one registry, and the one way front ends open a
// content folder against it.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "runtime/registry.h"

namespace hideaway {

// The registry of the whole book, filled once by each subsystem's register function.
const Registry& bookRegistry();

// Loads a content folder and checks it against the registry. Throws ContentError. Messages
// name the folder options.shown, as the user named it ("content" when they did not).
std::unique_ptr<Book> openBook(const std::filesystem::path& dir, const LoadOptions& options = {});
// The same for front ends: a fault is printed as one "hideaway: ..." line, control characters
// escaped, and gives null. Nothing thrown while loading gets past it.
std::unique_ptr<Book> openBookOrReport(const std::filesystem::path& dir, std::ostream& err,
                                       const LoadOptions& options = {});

}  // namespace hideaway
