// A symbol's "behaviour" object in the content is checked when the book loads: an unknown kind,
// a key the kind does not read, or a value out of its bounds stops the load with one line that
// names the file, the symbol and the key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "book/open_book.h"

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

struct Spoil {
  const char* name;
  const char* file;
  const char* from;
  const char* to;
  std::vector<const char*> named;  // each in the one line
};

TEST(BehaviourObjects, AFaultStopsTheLoadWithOneLineNamingTheFileTheSymbolAndTheKey) {
  const Spoil kSpoils[] = {
      {"an unknown kind", "characters.json", R"("kind": "tapCharacter", "button": "button1", "ready": [2, 2], "cues": [
        {"frame": 2, "do": "stop"},
        {"frame": 7)",
       R"("kind": "tapCharakter", "button": "button1", "ready": [2, 2], "cues": [
        {"frame": 2, "do": "stop"},
        {"frame": 7)",
       {"characters.json", "symbol 'cat_181'", "\"tapCharakter\" is not a kind", "tapCharacter"}},
      {"a key the kind does not read", "characters.json", R"("moves": "fish")",
       R"("move": "fish")", {"characters.json", "symbol 'fishbowlnest_377'", "\"move\""}},
      {"a cue's frame that is not whole", "characters.json", R"({"frame": 7, "clip": "cathead")",
       R"({"frame": 7.5, "clip": "cathead")",
       {"characters.json", "symbol 'cat_181'", "cues[1]", "\"frame\"", "whole number"}},
      {"a cue's act that is none", "characters.json", R"({"frame": 216, "do": "gotoAndStop")",
       R"({"frame": 216, "do": "goto")", {"symbol 'cat_181'", "cues[2]", "\"do\"", "gotoAndStop"}},
      {"a go-to with nowhere to go", "characters.json",
       R"({"frame": 216, "do": "gotoAndStop", "to": 2})", R"({"frame": 216, "do": "gotoAndStop"})",
       {"symbol 'cat_181'", "cues[2]", "\"label\" or a frame \"to\""}},
      {"a ready range backwards", "characters.json", R"("ready": [1, 519])",
       R"("ready": [519, 1])", {"symbol 'fishbowlnest_377'", "\"ready\""}},
      {"a cue that reaches a clip that is not there", "characters.json",
       R"("root": "soundbank.cuckoo02")", R"("root": "soundbank.cuckoo03")",
       {"symbol 'panel2cuckoobeak_92'", "soundbank.cuckoo03"}},
      {"a stop rule on a stop past the last", "navigation.json",
       R"({"stop": 1, "clip": "monster")", R"({"stop": 12, "clip": "monster")",
       {"navigation.json", "symbol 'cam1_40'", "onStop[0]", "\"stop\"", "1 to 10"}},
      {"a stop rule's stop in a list past the last", "reveal.json",
       R"({"stops": [3, 7], "clip": "head")", R"({"stops": [3, 11], "clip": "head")",
       {"reveal.json", "symbol 'frontdoornest_211'", "onStop[0]", "\"stops[1]\"", "1 to 10"}},
      {"a stop rule's test that is none", "trackers.json", R"("stripAbove": -8600)",
       R"("stripOver": -8600)", {"symbol 'motherholder_second'", "onStop[0]", "when"}},
      {"a stop rule that names no stop", "reveal.json", R"({"stop": 9, "clip": "eye1")",
       R"({"clip": "eye1")", {"symbol 'panel9monster_356'", "onStop[2]", "\"left\""}},
      {"a behaviour that is not an object", "characters.json",
       R"("behaviour": {"kind": "cues", "cues": [{"frame": 1, "do": "inputOff"}]},)",
       R"("behaviour": "cues",)", {"characters.json", "symbol 'catbodybreathe_182'", "\"behaviour\""}},
  };
  for (const Spoil& s : kSpoils) {
    SCOPED_TRACE(s.name);
    const fs::path dir = fs::path(::testing::TempDir()) / "spoilt_behaviours";
    fs::remove_all(dir);
    fs::copy(HIDEAWAY_CONTENT_DIR, dir, fs::copy_options::recursive);
    std::ifstream in(dir / s.file);
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    const std::size_t at = json.find(s.from);
    ASSERT_NE(at, std::string::npos) << s.from;
    json.replace(at, std::string(s.from).size(), s.to);
    in.close();
    std::ofstream(dir / s.file) << json;

    std::ostringstream err;
    EXPECT_EQ(openBookOrReport(dir, err), nullptr) << "the book loaded";
    const std::string line = err.str();
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
    for (const char* part : s.named) EXPECT_NE(line.find(part), std::string::npos) << part << " in: " << line;
  }
}

}  // namespace
}  // namespace hideaway::test
