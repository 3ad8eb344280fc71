// README.md's pictures are what the tour shows now: tools/make_readme_pictures.sh, run into a
// scratch folder with the built program, makes every named shot of content/tour.scn, and each
// is docs/images' copy to within a step or two of a channel. When art, a position or a step
// of the tour changes what a picture shows, this fails until the pictures are made again.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/png.h"
#include "support/frame_compare.h"

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

const fs::path kTop = fs::path(HIDEAWAY_TEST_DIR).parent_path();

std::vector<std::string> namedShots() {
  std::ifstream in(kTop / "content/tour.scn");
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("shot ") && line.ends_with(".png")) names.push_back(line.substr(5));
  return names;
}


TEST(ReadmePictures, AreWhatTheTourShowsNow) {
  const std::vector<std::string> names = namedShots();
  ASSERT_FALSE(names.empty()) << "content/tour.scn names the README's shots";
  const fs::path dir = fs::temp_directory_path() / ("hideaway-readme-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const std::string program = HIDEAWAY_BINARY, script = (kTop / "tools/make_readme_pictures.sh");
  std::string cmd = "'" + script;
  cmd += "' --into '" + dir.string();
  cmd += "' --program '" + program;
  cmd += "' >/dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Frame made, kept;
    ASSERT_TRUE(readPng((dir / name).string(), made));
    ASSERT_TRUE(readPng((kTop / "docs/images" / name).string(), kept))
        << "docs/images/" << name << ": run tools/make_readme_pictures.sh";
    const long off = differing(made, kept);
    // A few pixels of slack for the last bit of a blend; a changed picture differs in thousands.
    EXPECT_TRUE(off >= 0 && off <= long(made.pixels.size() / 2000))
        << off << " pixels differ from docs/images/" << name
        << ": run tools/make_readme_pictures.sh and look at the pictures";
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace hideaway::test
