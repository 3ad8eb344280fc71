/*
 * Turns a path written in content into a checked regular file, then reads that file under a byte
 * limit. findContentFile has to run first: readContentFile opens the resolved path it is given and
 * does not ask again where it leads. The limit is applied in both steps, first to the reported
 * size and then to the bytes that arrive. The path as written passes through shownName before it
 * enters a message.
 */
#include "runtime/content_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "runtime/limits.h"

namespace hideaway {

namespace fs = std::filesystem;

// The cut is made at 60 bytes, before escaping. A character split by it shows its leftover bytes
// as \xNN, and the escapes can make the result longer than 60.
std::string shownName(const std::string& name) {
  constexpr std::size_t kShown = 60;
  if (name.size() <= kShown) return oneLine(name);
  return oneLine(std::string_view(name).substr(0, kShown)) + "... (" +
         std::to_string(name.size()) + " bytes)";
}

std::string oneLine(std::string_view text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0, n = text.size(); i < n;) {
    unsigned c = p[i];
    // The lead byte tells the length of a UTF-8 sequence: 0xC3 >> 5 is 6, so two bytes. Zero marks
    // a byte that cannot start one.
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // The length is held against the end of the text before any following byte is read. The bounds
    // 0xC2 and 0xF4 shut out lead bytes that valid UTF-8 does not use.
    bool text8 = length > 1 && i + length <= n && c >= 0xC2 && c <= 0xF4;
    for (std::size_t k = 1; text8 && k < length; ++k) text8 = (p[i + k] & 0xC0) == 0x80;
    if (length == 1 && c >= 0x20 && c != 0x7f) {
      out += char(c);
    } else if (text8) {
      out.append(text.data() + i, length);
      i += length;
      continue;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
    // A rejected byte moves on by one only, so the bytes after it are judged afresh and a good
    // character right behind it survives.
    ++i;
  }
  return out;
}

bool findContentFile(const fs::path& dir, const std::string& shownDir, const std::string& what,
                     const std::string& relative, std::uintmax_t maxBytes, ContentFile& out,
                     std::string& error) {
  auto fault = [&](const std::string& why) {
    error = what + " '" + shownName(relative) + "': " + why;
    return false;
  };
  const std::string leaves = "leaves " + shownDir + "/";
  if (relative.empty()) return fault("names no file");
  if (relative.size() > limits::kMaxPathBytes)
    return fault("a path longer than " + std::to_string(limits::kMaxPathBytes) + " bytes");
  fs::path p(relative);
  if (p.is_absolute()) return fault(leaves);
  for (const fs::path& part : p)
    if (part.native().size() > limits::kMaxNameBytes)
      return fault("a name longer than " + std::to_string(limits::kMaxNameBytes) + " bytes");
  std::error_code ec;
  // Follows links and resolves "..", and accepts a tail that does not exist, so an absent file
  // gets as far as the "is missing" message.
  fs::path full = fs::weakly_canonical(dir / p, ec);
  if (ec) return fault("cannot be resolved (" + ec.message() + ")");
  // Compares whole path components, not characters: for the folder /a/content, the path
  // /a/content2/x differs at "content2", though its text begins the same. This relies on `dir`
  // being canonical already.
  auto [b, f] = std::mismatch(dir.begin(), dir.end(), full.begin(), full.end());
  if (b != dir.end()) return fault(leaves);
  std::string shown = (fs::path(shownDir) / full.lexically_relative(dir)).generic_string();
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
  // The last, short read fails but still delivers bytes, hence the gcount test. A file of 70000
  // bytes comes as 65536 and then 4464.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Counts what was really read, since the file may have grown after its size was taken. At most
    // one buffer beyond the limit is ever held.
    if (bytes.size() > maxBytes) {
      error = file.shown + ": more than " + std::to_string(maxBytes) + " bytes";
      return false;
    }
  }
  // Reaching the end also sets the stream's fail bit, so only bad() tells a real read fault from a
  // normal finish.
  if (in.bad()) {
    error = file.shown + ": cannot be read";
    return false;
  }
  return true;
}

}  // namespace hideaway
