#pragma once
// Files of a content folder: reached only inside it, only when they are regular files, and only
// up to a size, so that a link out of the folder, a device, a FIFO or a huge file is refused.

#include <cstdint>
#include <filesystem>
#include <string>

namespace hideaway {

struct ContentFile {
  std::filesystem::path full;  // canonical, inside the folder
  std::string shown;           // as messages name it: "content/sounds/door.ogg"
};

// Finds RELATIVE, a path written in the content ("sounds/door.ogg"), inside the canonical
// folder DIR. False with `error` ("sound 'x': content/x is missing") when the path is empty,
// too long, absolute, leaves the folder, cannot be resolved, is missing, is not a regular file
// or holds more than `maxBytes`. `what` names the reference in the message.
bool findContentFile(const std::filesystem::path& dir, const std::string& what,
                     const std::string& relative, std::uintmax_t maxBytes, ContentFile& out,
                     std::string& error);

// Reads a file found by findContentFile, at most `maxBytes`; false with `error`.
bool readContentFile(const ContentFile& file, std::uintmax_t maxBytes, std::string& bytes,
                     std::string& error);

// A name as messages show it: whole when short, else its head and its length.
std::string shownName(const std::string& name);

}  // namespace hideaway
