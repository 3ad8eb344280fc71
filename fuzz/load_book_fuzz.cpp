// The loader under libFuzzer: each input is opened as a book the way front ends open one, in a
// copy of the repo's content folder, so that the pictures, sounds and files it names exist.
// An input is a book.json, or several content files, each after a line "--- NAME.json".
// Opening must give a book or one line "hideaway: ...", as front ends print it; and the check of
// the same input (`hideaway check`, which goes on past each fault) must find an error exactly
// when opening fails, that line first. Anything else (another exception, a crash, a hang,
// memory without bound) is what the fuzzer reports.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "book/check_book.h"
#include "book/open_book.h"
#include "runtime/content_files.h"

namespace {

namespace fs = std::filesystem;

fs::path gDir;                                  // the copy of content/
std::map<std::string, std::string> gOriginals;  // its JSON files, to put back after each input

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void put(const std::string& name, const std::string& text) {
  std::ofstream(gDir / name, std::ios::binary | std::ios::trunc) << text;
}

// A file the input may write: a plain name ending in .json, at the folder's top.
bool plainJsonName(const std::string& name) {
  if (name.size() < 6 || name.size() > 64 || name.substr(name.size() - 5) != ".json") return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
      return false;
  return name.find("..") == std::string::npos;
}

// The files of an input: "--- NAME" lines start each; without one the whole is book.json.
std::map<std::string, std::string> filesOf(const std::string& input) {
  std::map<std::string, std::string> files;
  if (input.rfind("--- ", 0) != 0) {
    files["book.json"] = input;
    return files;
  }
  std::size_t at = 0;
  while (at < input.size()) {
    std::size_t eol = input.find('\n', at);
    std::string name = input.substr(at + 4, eol == std::string::npos ? std::string::npos : eol - at - 4);
    std::size_t next = eol == std::string::npos ? std::string::npos : input.find("\n--- ", eol);
    std::string body = eol == std::string::npos
                           ? std::string()
                           : input.substr(eol + 1, next == std::string::npos ? std::string::npos
                                                                              : next - eol - 1);
    if (plainJsonName(name)) files[name] = body;
    if (next == std::string::npos) break;
    at = next + 1;
  }
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* content = std::getenv("HIDEAWAY_FUZZ_CONTENT");
  fs::path from = content ? content : HIDEAWAY_CONTENT_DIR;
  gDir = fs::temp_directory_path() / ("hideaway-fuzz-" + std::to_string(::getpid()));
  fs::remove_all(gDir);
  fs::copy(from, gDir, fs::copy_options::recursive);
  for (const auto& e : fs::directory_iterator(gDir))
    if (e.path().extension() == ".json") gOriginals[e.path().filename()] = readAll(e.path());
  std::atexit([] { fs::remove_all(gDir); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::map<std::string, std::string> files =
      filesOf(std::string(reinterpret_cast<const char*>(data), size));
  for (const auto& [name, text] : files) put(name, text);
  // A book, with warnings or none, or one line of error; anything thrown past the report, or
  // an error of another shape, ends the run as a crash.
  std::ostringstream err;
  bool opened = hideaway::openBookOrReport(gDir, err) != nullptr;
  std::string said = err.str();
  std::size_t lines = 0;
  for (std::size_t at = 0; at < said.size(); at = said.find('\n', at) + 1) {
    if (said.compare(at, 10, "hideaway: ") != 0 || said.find('\n', at) == std::string::npos) {
      std::cerr << "not lines starting hideaway: " << said << "\n";
      std::abort();
    }
    if (said.compare(at, 19, "hideaway: warning: ") != 0) ++lines;
  }
  if (lines != (opened ? 0u : 1u)) {
    std::cerr << "not one line of error: " << said << "\n";
    std::abort();
  }
  // A strict load stops at a warning too; the check says it as one.
  const char* strict = std::getenv("HIDEAWAY_STRICT_CONTENT");
  const bool warningsStop = strict && std::string(strict) == "1";
  const hideaway::ContentProblem* first = nullptr;
  std::vector<hideaway::ContentProblem> problems = hideaway::checkBook(gDir);
  for (const hideaway::ContentProblem& p : problems)
    if (warningsStop || p.severity == hideaway::ContentProblem::Severity::Error) {
      first = &p;
      break;
    }
  if (opened != !first ||
      (first && said != "hideaway: " + hideaway::oneLine(first->message) + "\n")) {
    std::cerr << "the check differs from the load: " << said << "\n";
    for (const hideaway::ContentProblem& p : problems)
      std::cerr << hideaway::problemLine(p) << "\n";
    std::abort();
  }
  for (const auto& [name, text] : files) {
    auto it = gOriginals.find(name);
    if (it != gOriginals.end()) put(name, it->second);
    else fs::remove(gDir / name);
  }
  return 0;
}
