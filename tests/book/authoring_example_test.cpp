// The worked example of docs/authoring.md, step by step: a copy of content/ gets an eleventh
// page stop with its room, a new piece of furniture (an existing nest kind with new art and a
// frame schedule of its own) and a new tap character, from content files and pictures only
// (tests/book/authoring_example/), and the program built from the unchanged C++ tree loads it,
// turns to stop 11 with its forward arrow on the stage at stop 10, opens the furniture (its
// schedule plays its open sound, louder the wider it opens, and its close sound on the way
// shut) and makes the character react, whose own rules for the stops' news start its eyes at
// stop 11.
#include <gtest/gtest.h>

#include "support/file_text.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

const fs::path kExample = fs::path(HIDEAWAY_TEST_DIR) / "book/authoring_example";

// Replaces `from` (which must be there once) in a file of the copy.
void edit(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = fileText(file);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from << " twice in " << file;
  text.replace(at, from.size(), to);
  std::ofstream(file) << text;
}

int run(const fs::path& content, const fs::path& out) {
  const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" HIDEAWAY_BINARY
                          "' --content '" + content.string() + "' --script '" +
                          (kExample / "visit11.scn").string() + "' >'" + out.string() +
                          "' 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AuthoringExample, AnEleventhPageFurnitureAndACharacterFromContentAlone) {
  const fs::path dir = fs::path(::testing::TempDir()) / "authoring_example";
  const fs::path book = dir / "content";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(HIDEAWAY_CONTENT_DIR, book, fs::copy_options::recursive);

  // Before the steps the visit fails: at stop 10 the forward arrow leaves, the last stop's way.
  EXPECT_EQ(run(book, dir / "before.txt"), 1) << fileText(dir / "before.txt");

  // 1. The page: its stop's x in the camera's "stops" (navigation.json), its room's art.
  edit(book / "navigation.json", "-8325, -9659]", "-8325, -9659, -10900]");
  // 2. The furniture and the character: their classes in a content file of their own, listed in
  // book.json, their pictures, and their places in the world strip (navigation.json).
  fs::copy_file(kExample / "room11.json", book / "room11.json");
  for (const char* picture : {"owl11.svg", "cupboard11.svg", "cupboard11_door.svg"})
    fs::copy_file(kExample / "pictures" / picture, book / "pictures" / picture);
  edit(book / "book.json", R"("characters.json"])", R"("characters.json", "room11.json"])");
  edit(book / "navigation.json",
       R"({"name": "monsterball", "clip": "monsterballnest_428", "x": 10250, "y": 500})",
       R"({"name": "monsterball", "clip": "monsterballnest_428", "x": 10250, "y": 500},
        {"name": "owl11", "clip": "owl11", "x": 11200, "y": 600},
        {"name": "cupboard11", "clip": "cupboard11nest", "x": 11600, "y": 640})");

  EXPECT_EQ(run(book, dir / "after.txt"), 0) << fileText(dir / "after.txt");
  EXPECT_NE(fileText(dir / "after.txt").find("root:setNow = 11"), std::string::npos)
      << fileText(dir / "after.txt");
}

}  // namespace
}  // namespace hideaway::test
