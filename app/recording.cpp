#include "app/recording.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/options.h"
#include "app/script_syntax.h"
#include "runtime/limits.h"

namespace hideaway {

namespace {
constexpr std::uintmax_t kMaxRecordingBytes = 512u << 20;
constexpr std::size_t kMaxArchBytes = 64;

std::string sizeWord(Size s) { return std::to_string(long(s.width)) + "x" + std::to_string(long(s.height)); }

// The header is split at blanks, so a blank inside the name would add a word and make the header
// unreadable. Going through unsigned char lets bytes from 0x80 up pass instead of counting as
// negative, and so as control characters.
bool archWord(const std::string& arch) {
  if (arch.empty() || arch.size() > kMaxArchBytes) return false;
  for (unsigned char c : arch)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

// Used by the writer and the reader alike, so that a name which gets written is also accepted when
// read.
bool memoryName(const std::string& name) {
  if (name.empty() || name.size() > kMaxArchBytes) return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

// A comment's words, split at blanks (the runner's split leaves comments out).
std::vector<std::string> commentWords(const std::string& line) {
  std::vector<std::string> words;
  // Cuts off the carriage return of a file with CRLF line ends; without one, find() gives npos and
  // the whole line is kept.
  std::string head = line.substr(0, line.find('\r'));
  for (std::size_t at = 0; at < head.size();) {
    std::size_t from = head.find_first_not_of(" \t", at);
    if (from == std::string::npos) break;
    std::size_t to = head.find_first_of(" \t", from);
    words.push_back(head.substr(from, to - from));
    at = to == std::string::npos ? head.size() : to;
  }
  return words;
}

// "# hideaway recording: screen WxH fullscreen WxH arch NAME"
bool readHeader(const std::vector<std::string>& w, DeviceInfo& d) {
  Size screen, full;
  if (w.size() != 9 || w[0] != "#" || w[1] != "hideaway" || w[2] != "recording:" || w[3] != "screen" ||
      w[5] != "fullscreen" || w[7] != "arch" || !parseSize(w[4], screen) || !parseSize(w[6], full) ||
      !archWord(w[8]))
    return false;
  // Set only after all nine words have passed, so a bad header leaves `d` as it was.
  d.screen = screen, d.fullScreen = full, d.arch = w[8];
  return true;
}
}  // namespace

std::string recordingHeader(const DeviceInfo& d) {
  if (!archWord(d.arch)) return {};
  return "# hideaway recording: screen " + sizeWord(d.screen) + " fullscreen " + sizeWord(d.fullScreen) +
         " arch " + d.arch;
}

bool readRecording(const std::string& path, Recording& out, std::string& error) {
  std::error_code ec;
  auto fail = [&](int line, const std::string& why) {
    error = path + ": " + (line > 0 ? "line " + std::to_string(line) + ": " : "") + why;
    return false;
  };
  // With `ec` these calls report trouble instead of throwing, so a path that does not exist ends
  // here as "cannot be read".
  if (!std::filesystem::is_regular_file(path, ec))
    return fail(0, std::filesystem::is_directory(path, ec) ? "a folder, not a recording" : "cannot be read");
  if (std::filesystem::file_size(path, ec) > kMaxRecordingBytes)
    return fail(0, "larger than a recording may be (" + std::to_string(kMaxRecordingBytes >> 20) + " MB)");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(0, "cannot be read");
  // Filled as the lines are read, so after a fault further down it holds the part before it; only
  // a true result makes it usable.
  out = {};
  int n = 0;
  std::string line, fault;
  while (readScriptLine(in, line, fault)) {
    ++n;
    if (!fault.empty()) return fail(n, fault);
    std::vector<std::string> words;
    if (n == 1) {
      // The header is a comment to the runner, so its words are split here by hand.
      words = commentWords(line);
      if (!readHeader(words, out.device))
        return fail(n, "a recording starts with '# hideaway recording: screen WxH fullscreen WxH arch NAME'");
      continue;
    }
    // Memory lines are comments to the runner, so they are picked out before scriptWords() drops
    // them. Other comments fall through and are skipped as lines without words.
    if (words = commentWords(line); words.size() >= 2 && words[0] == "#" && words[1] == "memory") {
      long long value;
      ScriptArgs a("# memory", {words.begin() + 2, words.end()});
      // The count is tested first, so that a[0] is looked at only when both arguments are there.
      if (a.size() != 2 || !memoryName(a[0]) ||
          !a.whole(1, -2147483648.0, 2147483647.0, value, "expected: # memory NAME VALUE, a whole number"))
        return fail(n, a.size() == 2 && memoryName(a[0]) ? a.error() : "expected: # memory NAME VALUE");
      if (out.ticks > 0 || !out.inputs.empty())
        return fail(n, "the book's memory comes before the first tick and input");
      // A name given twice keeps its last value.
      out.memory[a[0]] = int(value);
      continue;
    }
    words = scriptWords(line);
    if (words.empty()) continue;
    if (words[0] == "tick") {
      ScriptArgs a("tick", {words.begin() + 1, words.end()});
      long long count;
      if (a.size() != 1 || !a.whole(0, 0, double(limits::kMaxTicksPerCommand), count,
                                    "tick takes a count from 0 to " + std::to_string(limits::kMaxTicksPerCommand)))
        return fail(n, a.size() != 1 ? "expected: tick N" : a.error());
      // Checked before adding, so the total never passes the limit; `count` is already bounded by
      // the test above, which keeps the sum far from overflow.
      if (out.ticks + count > kMaxRecordedTicks)
        return fail(n, "longer than a recording may be (" + std::to_string(kMaxRecordedTicks) + " ticks)");
      out.ticks += long(count);
      continue;
    }
    // Dated by the ticks summed so far: after "tick 120" an input gets tick 120, and a closing
    // "tick 48" then makes the recording end at 168.
    TimedInput t{out.ticks, {}};
    std::string why;
    if (!parseInputLine(words, t.call, why))
      return fail(n, why + " (a recording holds only ticks and inputs)");
    if (out.inputs.size() >= kMaxRecordedInputs)
      return fail(n, "more inputs than a recording may hold (" + std::to_string(kMaxRecordedInputs) + ")");
    out.inputs.push_back(t);
  }
  if (n == 0) return fail(0, "empty: a recording starts with its header line");
  return true;
}

// Closes a file that finish() was not called for; the ticks since the last input are then not in
// it.
RecordingWriter::~RecordingWriter() {
  if (file_) std::fclose(file_);
}

bool RecordingWriter::open(const std::string& path, const DeviceInfo& device, const StartMemory& memory,
                           std::string& error) {
  std::string header = recordingHeader(device);
  // Tested before the file is opened, since opening with "wb" empties a file that already exists.
  if (header.empty()) {
    error = "--record: the architecture '" + quotedWord(device.arch) + "' is not one word a recording can hold";
    return false;
  }
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = "--record " + path + ": " + std::strerror(errno);
    return false;
  }
  tick_ = 0, inputs_ = 0, stopped_.clear();
  bool ok = line(header);
  // A name the reader would refuse is left out, as one such line would make the whole recording
  // unreadable. After a failed line the `ok &&` keeps the rest from being written.
  for (const auto& [name, value] : memory)
    if (memoryName(name)) ok = ok && line("# memory " + name + " " + std::to_string(value));
  if (!ok) {
    error = "--record " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool RecordingWriter::line(const std::string& text) {
  if (!file_) return false;
  bool ok = std::fputs(text.c_str(), file_) >= 0 && std::fputc('\n', file_) != EOF;
  // The flush runs even after a failed put, and both must succeed for the line to count as
  // written.
  if (std::fflush(file_) == 0 && ok) return true;
  stopped_ = std::string("cannot write: ") + std::strerror(errno);
  return false;
}

bool RecordingWriter::ticksTo(long tick) {
  if (tick > kMaxRecordedTicks) {
    stopped_ = "past " + std::to_string(kMaxRecordedTicks) + " ticks, the most a recording holds";
    return false;
  }
  // A gap longer than one command may hold is split over several lines, each within the reader's
  // bound. From tick_ 120 to 168 it writes "tick 48"; when `tick` equals tick_ it writes nothing,
  // so inputs of the same tick follow one another directly.
  while (tick > tick_) {
    long step = std::min(tick - tick_, long(limits::kMaxTicksPerCommand));
    if (!line("tick " + std::to_string(step))) return false;
    // Moved on only after the line is written, so that it matches what the file holds.
    tick_ += step;
  }
  return true;
}

bool RecordingWriter::write(long tick, const InputCall& call) {
  // True although nothing is written: the failure was reported by the call that met it, and the
  // caller should hear of it once.
  if (!file_ || !stopped_.empty()) return true;
  if (inputs_ >= kMaxRecordedInputs) {
    stopped_ = "past " + std::to_string(kMaxRecordedInputs) + " inputs, the most a recording holds";
    return false;
  }
  // The ticks go first, because the reader dates an input by the tick lines above it.
  if (!ticksTo(tick) || !line(inputLine(call))) return false;
  ++inputs_;
  return true;
}

void RecordingWriter::finish(long tick) {
  if (!file_) return;
  // Held to the limit, so that a window which ran longer still gets its ticks up to there;
  // ticksTo() would refuse the larger number and write none.
  if (stopped_.empty()) ticksTo(std::min(tick, kMaxRecordedTicks));
  std::fclose(file_);
  // Makes a second finish(), a late write() and the destructor leave the closed file alone.
  file_ = nullptr;
}

}  // namespace hideaway
