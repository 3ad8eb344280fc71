#pragma once
// --watch: the files under a folder, watched for changes (Linux's inotify; where there is none,
// open() says so). A burst of writes, an editor saving or a tool writing several files, comes
// out as one change once the folder has been quiet for a moment. Editors' own files (names
// starting with '.', backups ending in '~') are not changes of the book.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace hideaway {

class FileWatch {
 public:
  static constexpr double kQuietSeconds = 0.2;

  FileWatch() = default;
  ~FileWatch();
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  // Watches `dir` and every folder under it (folders made later too); false with `error`.
  bool open(const std::filesystem::path& dir, std::string& error);
  // Takes what happened since the last call, without waiting. Once nothing more has happened
  // for kQuietSeconds (by `now`, in seconds), the files changed since the last change came out:
  // paths from the folder, each once, sorted; an empty path among them when the system lost
  // count (every file may have changed). A file made and removed again in the meantime (an
  // editor's temporary file, moved over the one it saves) is no change. Empty otherwise.
  std::vector<std::string> changes(double now);

 private:
  // Watches the folder and those under it; `madeAt`, for a folder made while watching, is when
  // it came: what it holds already counts as changed then.
  bool watchFolder(const std::filesystem::path& relative, double madeAt = -1);
  void read(double now);

  int fd_ = -1;
  std::filesystem::path dir_;
  std::map<int, std::filesystem::path> folders_;  // watch descriptor -> folder from dir_
  std::map<std::string, bool> pending_;  // changed since the last change came out; made then
  double last_ = 0;  // when the last of pending_ came
};

}  // namespace hideaway
