#include "app/content_dir.h"

#include <filesystem>
#include <system_error>

// The build says where it installs the content, from the program's folder.
#ifndef HIDEAWAY_INSTALLED_CONTENT
#define HIDEAWAY_INSTALLED_CONTENT "../share/hideaway/content"
#endif

namespace hideaway {

std::string defaultContentDir() {
  namespace fs = std::filesystem;
  std::error_code e;
  fs::path program = fs::read_symlink("/proc/self/exe", e);
  if (!e) {
    fs::path installed = program.parent_path() / HIDEAWAY_INSTALLED_CONTENT;
    if (fs::is_regular_file(installed / "book.json", e)) return installed.lexically_normal().string();
  }
  return HIDEAWAY_CONTENT_DIR;
}

}  // namespace hideaway
