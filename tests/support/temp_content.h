/*
 * Gives a test a content folder on disk that lives as long as the object: the constructor makes
 * it, write and picture fill it, and the destructor deletes it with all it holds.
 */
#pragma once
// A content folder written into a temporary directory, for loader tests.

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace hideaway::test {

class TempContent {
 public:
  TempContent() {
    // The process id keeps test processes running at once apart, and the serial does the same for
    // several folders within one process.
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("hideaway-content-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(dir_ / "pictures");
    std::filesystem::create_directories(dir_ / "sounds");
  }
  ~TempContent() { std::filesystem::remove_all(dir_); }
  void write(const std::string& name, const std::string& text) const {
    // An ofstream does not create directories, so a name with new subfolders needs them made
    // first.
    std::filesystem::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name) << text;
  }
  // A valid 10x20 SVG picture.
  void picture(const std::string& name) const {
    write("pictures/" + name + ".svg",
          "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='20' viewBox='0 0 10 20'>"
          "<rect width='10' height='20' fill='#f00'/></svg>");
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace hideaway::test
