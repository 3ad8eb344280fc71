// A symbol's "behaviour" object in the content is checked when the book loads: an unknown kind,
// a key the kind does not read, or a value out of its bounds stops the load with one line that
// names the file, the symbol and the key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "book/open_book.h"

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

// One edit that turns a good copy of the book into a faulty one. The edit works on the file's raw
// text, not on parsed JSON, so spaces and line breaks in the strings count: laying out a content
// file differently can make a row miss its place.
struct Spoil {
  // Labels the row in failure messages; it plays no part in the edit or the checks.
  const char* name;
  const char* file;
  // Only the first match in the file is replaced, so the text has to be long enough to land in the
  // symbol that the row expects to see named.
  const char* from;
  // May be empty, which deletes the matched text: the row for a hiding monster without its tests
  // drops the whole key that way. The result should still parse as JSON, or the load stops on the
  // syntax before it reaches the fault under test.
  const char* to;
  // Plain substrings, looked for separately, so their order here does not matter. Indexes in them
  // count from 0: the cue at frame 7 is the cat's second, hence "cues[1]".
  std::vector<const char*> named;  // each in the one line
};

// content/ copied, spoilt as `s` says (its first `from`), and loaded: one line naming each of `s.named`.
void expectOneLine(const Spoil& s) {
  SCOPED_TRACE(s.name);
  // One folder per test and process: the tests of this file may run side by side.
  const fs::path dir = fs::path(::testing::TempDir()) /
                       ("spoilt_behaviours_" +
                        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                        "_" + std::to_string(::getpid()));
  // The folder's name holds the test and the process but not the row, so the rows of one test
  // share it in turn. It has to be gone before each copy: fs::copy without an overwrite option
  // fails on files that exist, and a row that stopped at the assertion below leaves its folder
  // behind.
  fs::remove_all(dir);
  fs::copy(HIDEAWAY_CONTENT_DIR, dir, fs::copy_options::recursive);
  std::ifstream in(dir / s.file);
  std::stringstream text;
  // A file that is missing or empty gives an empty string here, which the search below then
  // reports as a failure.
  text << in.rdbuf();
  std::string json = text.str();
  const std::size_t at = json.find(s.from);
  // Ends this row when its text is no longer in the content, so an outdated row fails instead of
  // testing an unspoilt book. It also guards the replace, which throws when given npos as its
  // position.
  ASSERT_NE(at, std::string::npos) << s.from;
  json.replace(at, std::string(s.from).size(), s.to);
  in.close();
  // The stream is a temporary: it is flushed and closed at the end of this statement, so the load
  // below reads the whole spoilt file.
  std::ofstream(dir / s.file) << json;

  std::ostringstream err;
  // An EXPECT, not an ASSERT, so that the message is still checked and the folder still removed
  // when this fails.
  EXPECT_EQ(openBookOrReport(dir, err), nullptr) << "the book loaded";
  const std::string line = err.str();
  // The first newline must be the last character, which rules out both a second line and a missing
  // line end. Empty output passes this check, as size() - 1 wraps round to npos; the search for
  // the named parts is what catches it.
  EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
  for (const char* part : s.named) EXPECT_NE(line.find(part), std::string::npos) << part << " in: " << line;
  fs::remove_all(dir);
}

TEST(BehaviourObjects, AFaultStopsTheLoadWithOneLineNamingTheFileTheSymbolAndTheKey) {
  // Each row spoils one thing. The stop rules are tried just outside their range: 12 as a single
  // stop and 11 inside a list, both against "1 to 10".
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
  // Each row starts from a fresh copy, so faults never add up, and a failed assertion leaves only
  // expectOneLine: the rows after it still run.
  for (const Spoil& s : kSpoils) expectOneLine(s);
}

// The kinds of the scene characters, the mother, the sound fields and the shell: a wrong
// parameter of each.
TEST(BehaviourObjects, AWrongParameterOfASceneOrSoundKindStopsTheLoadNamingIt) {
  // Some values sit close to a limit. With tests at 15 and 121, a loop end of 123 loads but 120
  // does not, as it must come after the last test frame. In the preloader's row the added "x" key
  // takes over the rest of the old list, so the file still parses and only the type of "pictures"
  // is wrong.
  const Spoil kSpoils[] = {
      {"a stairs monster out at frame 0", "scene.json", R"("outAt": 140)", R"("outAt": 0)",
       {"scene.json", "symbol 'panel7monster_296'", "\"outAt\"", "whole number from 1"}},
      {"a stairs monster whose footsteps are not a name", "scene.json",
       R"("footsteps": "soundbank.footsteps")", R"("footsteps": 7)",
       {"symbol 'panel7monster_296'", "\"footsteps\"", "must be a name"}},
      {"a hiding monster's tests backwards", "scene.json", R"("tests": [16, 146])",
       R"("tests": [146, 16])", {"scene.json", "symbol 'panel8monster1main_331'", "\"tests\""}},
      {"a hiding monster without its tests", "scene.json", R"("tests": [15, 121], )", "",
       {"symbol 'panel8monster2_312'", "\"tests\" is missing"}},
      {"a hiding monster whose loop ends inside its tests", "scene.json",
       R"("loopEnd": 123, "testAtLoopEnd")", R"("loopEnd": 120, "testAtLoopEnd")",
       {"symbol 'panel8monster2_312'", "\"loopEnd\"", "after the last test frame"}},
      {"a hiding monster's flag that is not one", "scene.json", R"("inputOff": true, "shownAt")",
       R"("inputOff": 1, "shownAt")",
       {"symbol 'panel8monster1main_331'", "\"inputOff\"", "true or false"}},
      {"a door head's loop end that is not a number", "scene.json",
       R"({"kind": "loopUntilOpened", "loopEnd": 60)", R"({"kind": "loopUntilOpened", "loopEnd": "60")",
       {"symbol 'panel5monsterheadb_213'", "\"loopEnd\"", "whole number"}},
      {"a sibling given as a path", "scene.json", R"("sibling": "monster")",
       R"("sibling": "monster.eye")", {"symbol 'panel9monsterstalk1_373'", "\"sibling\""}},
      {"a shadow that tracks nothing", "scene.json", R"({"kind": "trackFrame", "clip": "^.^", )",
       R"({"kind": "trackFrame", )", {"symbol 'walkershadow'", "\"clip\" is missing"}},
      {"a bow tested before it is cleared", "scene.json", R"("test": 197)", R"("test": 20)",
       {"symbol 'sockxhead_454'", "\"test\"", "after \"clear\""}},
      {"a mother's window with a key it does not read", "characters.json",
       R"({"above": -900, "below": -700})", R"({"above": -900, "under": -700})",
       {"characters.json", "symbol 'mommyintronest_392'", "near[0]", "\"under\""}},
      {"a mother without her second line", "characters.json",
       R"({"first": "talk03", "second": "talk04"})", R"({"first": "talk03"})",
       {"symbol 'mommyintronest_392'", "lines[1]", "\"second\" is missing"}},
      {"a sound field that divides by 0", "sound.json", R"("divisor": 5})", R"("divisor": 0})",
       {"sound.json", "symbol 'soundfield01_481'", "\"divisor\""}},
      {"a sound field that stops on frame 3", "sound.json", R"("stopOn": 2})", R"("stopOn": 3})",
       {"symbol 'soundfield05clock_485'", "\"stopOn\"", "1 to 2"}},
      {"a sound field's key misspelt", "sound.json", R"("mutes": false)", R"("muted": false)",
       {"symbol 'soundfield05clock_485'", "\"muted\" is not a key of this kind"}},
      {"a fade step louder than full", "navigation.json",
       R"({"frame": 52, "do": "volume", "volume": 0.4})", R"({"frame": 52, "do": "volume", "volume": 1.4})",
       {"navigation.json", "symbol 'characternestMenu_41'", "cues[9]", "\"volume\""}},
      {"a volume cue without its volume", "navigation.json",
       R"({"frame": 52, "do": "volume", "volume": 0.4})", R"({"frame": 52, "do": "volume"})",
       {"symbol 'characternestMenu_41'", "cues[9]", "needs a \"volume\""}},
      {"a show step of an act there is none of", "talk.json", R"({"frame": 285, "do": "play")",
       R"({"frame": 285, "do": "throw")", {"talk.json", "symbol 'monstersmouth_460'", "show[0]", "\"do\""}},
      {"a show step that sets no field", "talk.json",
       R"({"frame": 527, "do": "set", "clip": "^", "field": "bow"})",
       R"({"frame": 527, "do": "set", "clip": "^"})",
       {"symbol 'monstersmouth_460'", "show[1]", "\"field\" is missing"}},
      {"a preloader's pictures that are not a list", "shell.json",
       R"("pictures": [
        "stairs",)", R"("pictures": "stairs", "x": [
        "stairs",)", {"shell.json", "symbol 'ghettocache_1'", "\"pictures\"", "list of names"}},
      {"a root kind with a parameter it does not read", "shell.json",
       R"({"kind": "bookRoot"})", R"({"kind": "bookRoot", "fps": 30})",
       {"shell.json", "symbol 'hideaway_root'", "\"fps\" is not a key of this kind"}},
  };
  for (const Spoil& s : kSpoils) expectOneLine(s);
}

}  // namespace
}  // namespace hideaway::test
