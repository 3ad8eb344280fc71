/*
 * Gathers inotify events for a folder tree and gives out the changed paths once the tree has been
 * quiet. open() makes a non-blocking descriptor, and watchFolder() puts a watch on each folder it
 * can reach, noting its relative path in folders_. changes() drains the kernel's queue into
 * pending_ through read(), then holds the paths back until kQuietSeconds after last_. Where
 * inotify is lacking, open() fails, fd_ stays -1 and changes() returns nothing.
 */
#include "app/file_watch.h"

#include <cerrno>
#include <cstring>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/inotify.h>
#include <unistd.h>
#define HIDEAWAY_INOTIFY 1
#endif

namespace hideaway {

namespace {
// Takes a single name, not a path. Folders are tested too, so one such as .git is never watched.
bool editorsOwn(const std::string& name) {
  return name.empty() || name[0] == '.' || name.back() == '~';
}
}  // namespace

#ifdef HIDEAWAY_INOTIFY

namespace {
// IN_ONLYDIR is no event but a flag: adding the watch fails if the path is not a folder.
constexpr std::uint32_t kFolderEvents = IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO | IN_MOVED_FROM |
                                        IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_ONLYDIR;
}  // namespace

FileWatch::~FileWatch() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileWatch::open(const std::filesystem::path& dir, std::string& error) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) {
    error = std::string("cannot watch files: ") + std::strerror(errno);
    return false;
  }
  dir_ = dir;
  if (!watchFolder({})) {
    error = "cannot watch " + dir.string() + ": " + std::strerror(errno);
    ::close(fd_);
    // Back to -1, so that the destructor does not close the descriptor a second time.
    fd_ = -1;
    return false;
  }
  return true;
}

bool FileWatch::watchFolder(const std::filesystem::path& relative, double madeAt) {
  const std::filesystem::path full = relative.empty() ? dir_ : dir_ / relative;
  int wd = inotify_add_watch(fd_, full.c_str(), kFolderEvents);
  if (wd < 0) return false;  // gone already, or past the system's count of watches
  folders_[wd] = relative;
  // The watch is set before the listing: a file made in between is met at least once, and pending_
  // merges doubles.
  std::error_code ec;
  for (std::filesystem::directory_iterator it(full, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (editorsOwn(name)) continue;
    // Links are not followed, so one pointing to a parent folder cannot cause an endless descent.
    const bool folder = it->is_directory(ec) && !it->is_symlink(ec);
    // A folder made while watching may hold files written before its watch began.
    if (madeAt >= 0) pending_.emplace((relative / name).generic_string(), false), last_ = madeAt;
    if (folder) watchFolder(relative / name, madeAt);
  }
  return true;
}

void FileWatch::read(double now) {
  alignas(inotify_event) char buffer[16 * 1024];
  for (;;) {
    ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got <= 0) return;  // nothing more (EAGAIN), or the watch is broken
    for (char* p = buffer; p < buffer + got;) {
      const auto* e = reinterpret_cast<const inotify_event*>(p);
      p += sizeof(inotify_event) + e->len;
      // Must come before the lookup: an overflow event carries the descriptor -1, which belongs to
      // no folder.
      if (e->mask & IN_Q_OVERFLOW) {
        pending_.emplace("", false);
        last_ = now;
        continue;
      }
      auto folder = folders_.find(e->wd);
      if (folder == folders_.end()) continue;
      if (e->mask & IN_IGNORED) {
        folders_.erase(folder);
        continue;
      }
      const std::string name = e->len ? std::string(e->name) : std::string();
      if (e->len && editorsOwn(name)) continue;
      const std::filesystem::path relative = name.empty() ? folder->second : folder->second / name;
      if ((e->mask & IN_ISDIR) && (e->mask & (IN_CREATE | IN_MOVED_TO))) watchFolder(relative, now);
      // A file first made in this burst was not there before it: if it is gone at its end, it
      // was an editor's or a tool's temporary file, moved over the real one or removed.
      pending_.emplace(relative.generic_string(), (e->mask & IN_CREATE) != 0);
      last_ = now;
    }
  }
}

#else

FileWatch::~FileWatch() = default;

bool FileWatch::open(const std::filesystem::path&, std::string& error) {
  error = "watching files needs Linux's inotify, which this system lacks";
  return false;
}

bool FileWatch::watchFolder(const std::filesystem::path&, double) { return false; }
void FileWatch::read(double) {}

#endif

std::vector<std::string> FileWatch::changes(double now) {
  if (fd_ < 0) return {};
  read(now);
  // With last_ at 10.0, a call at 10.1 returns nothing and one at 10.25 returns the burst.
  if (pending_.empty() || now < last_ + kQuietSeconds) return {};
  std::vector<std::string> out;
  for (const auto& [path, made] : pending_) {
    std::error_code ec;
    if (!made || std::filesystem::exists(dir_ / path, ec)) out.push_back(path);
  }
  pending_.clear();
  return out;
}

}  // namespace hideaway
