// Every name a behaviour reaches outside its own clip is one of its needs: renaming, in the
// content alone, a bank sound, a label or a child that a behaviour uses stops the load with one
// line that names the file and the name. Each of the first rows was once a rename that loaded
// with exit 0 and left the book silently wrong; the later ones are names whose need moved from
// C++ into the content's behaviour objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "book/open_book.h"
#include "characters/characters.h"
#include "support/fixture_book.h"
#include "support/real_book.h"
#include "support/file_text.h"

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

struct Rename {
  const char* name;
  const char* file;  // in content/
  const char* from;  // replaced once
  const char* to;
  const char* named;  // the message names it
};

const Rename kRenames[] = {
    {"the cuckoo's bank voice", "sound.json", R"({"name": "cuckoo", "clip")",
     R"({"name": "cuckoo01", "clip")", "soundbank.cuckoo"},
    {"the newspaper that the chair nest's stop rules play and stop", "reveal.json",
     R"({"name": "newspaper", "clip": "chairnewspaper")", R"({"name": "paper", "clip": "chairnewspaper")",
     "newspaper"},
    {"the second mother that her holder's stop rules reset", "trackers.json",
     "\"name\": \"mommy\",\n     \"clip\": \"mommyintronest_392\",\n     \"x\": -60",
     "\"name\": \"mama\",\n     \"clip\": \"mommyintronest_392\",\n     \"x\": -60", "mommy"},
    {"the monster layer's label that stops 3 and 4 use", "navigation.json",
     R"("labels": {"empty": 49})", R"("labels": {"emptied": 49})", "\"empty\""},
    {"the rug's follower", "trackers.json", R"("name": "rugshade",)", R"("name": "rugshadow",)",
     "rugshade"},
    {"the ball's face that the monster ball's mouth plays", "reveal.json",
     R"({"name": "ballface", "clip")", R"({"name": "ballfaces", "clip")", "ballface"},
    {"the splash the runner reaches", "shell.json", R"({"name": "splash", "clip")",
     R"({"name": "splashes", "clip")", "'splash'"},
    {"the cat's head that the tap raises", "characters.json",
     R"({"name": "cathead", "clip")", R"({"name": "catheed", "clip")", "cathead"},
    {"the fish's talk label", "characters.json", R"("labels": {"talk": 530})",
     R"("labels": {"speak": 530})", "\"talk\""},
    {"the stairs monster mouth's bank voice", "sound.json",
     R"({"name": "stairmonster", "clip")", R"({"name": "stairmonsters", "clip")",
     "soundbank.stairmonster"},
    {"a line label of the stairs monster's mouth", "talk.json", R"("talk03": 578)",
     R"("talk3": 578)", "\"talk03\""},
    {"the rug's mask that its tracker sets", "trackers.json", R"("name": "rugmask",)",
     R"("name": "rugmasks",)", "rugmask"},
    {"the bed top that the bed scene's tracker keeps from touches", "trackers.json",
     R"("name": "bedtop",)", R"("name": "bedtops",)", "bedtop"},
    {"the door monster mouth's mirror", "scene.json", R"("name": "mouthclone",)",
     R"("name": "mouthclones",)", "mouthclone"},
    {"the close sound the drawers' shared schedule starts", "sound.json",
     R"({"name": "chestclose", "clip")", R"({"name": "chestclosing", "clip")",
     "soundbank.chestclose"},
    {"the ambient bed the front door's schedule sets", "sound.json", R"({"name": "forest", "clip")",
     R"({"name": "forests", "clip")", "soundbank.forest"},
    {"the closet monster's second mouth that its schedule hushes", "standins.json",
     R"({"name": "head2", "clip": "closetmonsterhead2")", R"({"name": "head3", "clip": "closetmonsterhead2")",
     "monster.head2.mouth"},
    {"the bed monster's face that the bed's schedule halts beside it", "standins.json",
     R"({"name": "face", "clip": "bedmonsterface"})", R"({"name": "faces", "clip": "bedmonsterface"})",
     "bedmonster.monster.face.mouth"},
    {"the rug's bunny that its schedule sets acting", "reveal.json", R"({"name": "bunny", "clip")",
     R"({"name": "bunnies", "clip")", "bunny"},
    {"the child walker's confetti that the ball's show plays", "scene.json",
     R"("name": "confetti",)", R"("name": "confettis",)", "'confetti'"},
    {"the footsteps the stairs monster and the mother walker play", "sound.json",
     R"({"name": "footsteps", "clip")", R"({"name": "footstep", "clip")", "soundbank.footsteps"},
    {"the mother walker's shadow", "characters.json", R"({"name": "charshadow", "clip")",
     R"({"name": "charshade", "clip")", "'charshadow'"},
    {"the sock head's loop that its bow returns to", "scene.json", R"("loop1": 40)",
     R"("loop01": 40)", "\"loop1\""},
    {"the child walker's hop that the ball's show sends it to", "scene.json", R"("hop01": 210)",
     R"("hop1": 210)", "\"hop01\""},
};

TEST(DeclaredNames, RenamingANameABehaviourUsesStopsTheLoadWithOneLineNamingIt) {
  for (const Rename& r : kRenames) {
    SCOPED_TRACE(r.name);
    // Its own folder: other runs of the tests on the machine copy the content too.
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("renamed_content-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(HIDEAWAY_CONTENT_DIR, dir, fs::copy_options::recursive);
    std::string text = fileText(dir / r.file);
    const std::size_t at = text.find(r.from);
    ASSERT_NE(at, std::string::npos) << r.from << " in " << r.file;
    text.replace(at, std::string(r.from).size(), r.to);
    std::ofstream(dir / r.file) << text;

    std::ostringstream err;
    EXPECT_EQ(openBookOrReport(dir, err), nullptr) << "the book loaded";
    const std::string line = err.str();
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
    EXPECT_NE(line.find(".json"), std::string::npos) << line;
    EXPECT_NE(line.find(r.named), std::string::npos) << line;
    fs::remove_all(dir);
  }
}

// The cuckoo clock's own needs name the bank voice it calls, whatever the bank's own list says.
TEST(DeclaredNames, TheCuckooClockNeedsItsBankVoiceAndItsLabel) {
  struct Case {
    const char* name;
    const char* voice;   // the bank child's name
    bool label;          // it has "talk01"
    const char* named;
  };
  for (const Case& c : {Case{"voice renamed", "cuckoo01", true, "'soundbank.cuckoo'"},
                        Case{"voice without its line", "cuckoo", false, "\"talk01\""}}) {
    SCOPED_TRACE(c.name);
    FixtureBook fb;
    fb.symbol("root");
    fb.symbol("bank");
    fb.symbol("voice", 10);
    if (c.label) fb.label("voice", "talk01", 2);
    fb.child("bank", c.voice, "voice");
    fb.child("root", "soundbank", "bank");
    fb.symbol("button");
    fb.symbol("panel2cuckoo_77", 272);
    fb.child("panel2cuckoo_77", "button1", "button");
    fb.child("root", "cuckoo", "panel2cuckoo_77");
    fb.behaviourOf("panel2cuckoo_77", realBook());
    fb.finish();
    Registry r;
    registerCharacters(r);
    try {
      r.check(fb.book());
      ADD_FAILURE() << "the load passed";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("panel2cuckoo_77"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace hideaway::test
