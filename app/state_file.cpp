#include "app/state_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/state_text.h"

namespace hideaway {

std::string defaultStateFile() {
  const char* xdg = std::getenv("XDG_STATE_HOME");
  // XDG base directories must be absolute: a relative one is ignored.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/hideaway/state";
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) return {};
  return std::string(home) + "/.local/state/hideaway/state";
}

bool loadStateFile(const std::string& path, BookMemory& memory) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  std::string text(kMaxStateBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(std::size_t(in.gcount()));
  return readStateText(text, memory);
}

bool saveStateFile(const std::string& path, const BookMemory& memory, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  const std::string text = stateText(memory);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return error = temp + ": " + std::strerror(errno), false;
  // No fsync: it would stall the page turn that wrote the file, and what a power cut could
  // leave (an empty or old file) is read as no place or an old one.
  bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
  int why = errno;
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
  if (ok) why = errno;
  ::unlink(temp.c_str());
  error = path + ": " + std::strerror(why);
  return false;
}

void StateKeeper::load(BookMemory& memory) {
  loadStateFile(path_, memory);
  kept_ = memory.changes();
}

void StateKeeper::keep(const BookMemory& memory, std::ostream& err) {
  if (path_.empty() || memory.changes() == kept_) return;
  kept_ = memory.changes();
  std::string why;
  if (!saveStateFile(path_, memory, why) && !told_) {
    err << "hideaway: cannot keep the book's place: " << why << "\n";
    told_ = true;
  }
}

}  // namespace hideaway
