#include "runtime/content_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "runtime/limits.h"

namespace hideaway {

namespace fs = std::filesystem;

std::string shownName(const std::string& name) {
  constexpr std::size_t kShown = 60;
  if (name.size() <= kShown) return name;
  return name.substr(0, kShown) + "... (" + std::to_string(name.size()) + " bytes)";
}

bool findContentFile(const fs::path& dir, const std::string& what, const std::string& relative,
                     std::uintmax_t maxBytes, ContentFile& out, std::string& error) {
  auto fault = [&](const std::string& why) {
    error = what + " '" + shownName(relative) + "': " + why;
    return false;
  };
  if (relative.empty()) return fault("names no file");
  if (relative.size() > limits::kMaxPathBytes)
    return fault("a path longer than " + std::to_string(limits::kMaxPathBytes) + " bytes");
  fs::path p(relative);
  if (p.is_absolute()) return fault("leaves content/");
  for (const fs::path& part : p)
    if (part.native().size() > limits::kMaxNameBytes)
      return fault("a name longer than " + std::to_string(limits::kMaxNameBytes) + " bytes");
  std::error_code ec;
  fs::path full = fs::weakly_canonical(dir / p, ec);
  if (ec) return fault("cannot be resolved (" + ec.message() + ")");
  auto [b, f] = std::mismatch(dir.begin(), dir.end(), full.begin(), full.end());
  if (b != dir.end()) return fault("leaves content/");
  std::string shown = (fs::path("content") / full.lexically_relative(dir)).generic_string();
  fs::file_status st = fs::status(full, ec);
  if (!fs::exists(st)) return fault(shown + " is missing");
  if (ec) return fault(shown + " cannot be read (" + ec.message() + ")");
  if (!fs::is_regular_file(st)) return fault(shown + " is not a regular file");
  std::uintmax_t size = fs::file_size(full, ec);
  if (ec) return fault(shown + " cannot be read (" + ec.message() + ")");
  if (size > maxBytes)
    return fault(shown + " holds " + std::to_string(size) + " bytes, more than the " +
                 std::to_string(maxBytes) + " allowed");
  out = {full, shown};
  return true;
}

bool readContentFile(const ContentFile& file, std::uintmax_t maxBytes, std::string& bytes,
                     std::string& error) {
  std::ifstream in(file.full, std::ios::binary);
  if (!in) {
    error = file.shown + ": cannot be read";
    return false;
  }
  bytes.clear();
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > maxBytes) {
      error = file.shown + ": more than " + std::to_string(maxBytes) + " bytes";
      return false;
    }
  }
  if (in.bad()) {
    error = file.shown + ": cannot be read";
    return false;
  }
  return true;
}

}  // namespace hideaway
