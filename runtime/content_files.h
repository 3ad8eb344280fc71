#pragma once
// Files of a content folder: reached only inside it, only when they are regular files, and only
// up to a size, so that a link out of the folder, a device, a FIFO or a huge file is refused.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace hideaway {

struct ContentFile {
  std::filesystem::path full;  // canonical, inside the folder
  std::string shown;  // as messages name it: "content/sounds/door.ogg", the folder as named
};

// Finds RELATIVE, a path written in the content ("sounds/door.ogg"), inside the canonical
// folder DIR, which messages call SHOWN (the folder as the user named it: "content", "badc").
// False with `error` ("sound 'x': content/x is missing") when the path is empty, too long,
// absolute, leaves the folder, cannot be resolved, is missing, is not a regular file or holds
// more than `maxBytes`. `what` names the reference in the message.
bool findContentFile(const std::filesystem::path& dir, const std::string& shown,
                     const std::string& what, const std::string& relative,
                     std::uintmax_t maxBytes, ContentFile& out, std::string& error);

// Reads a file found by findContentFile, at most `maxBytes`; false with `error`.
bool readContentFile(const ContentFile& file, std::uintmax_t maxBytes, std::string& bytes,
                     std::string& error);

// A name as messages show it: whole when short, else its head and its length; control
// characters escaped.
std::string shownName(const std::string& name);

// Text made fit for one line of a message: control characters and bytes that are no UTF-8
// text written as \n, \t or \xNN, so that nothing in content or a library's words can break
// the line or forge another.
std::string oneLine(std::string_view text);

}  // namespace hideaway
