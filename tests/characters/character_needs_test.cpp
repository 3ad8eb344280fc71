// What the characters need of the content, checked when the book loads: a character short of a
// child, a label or a frame that its behaviour reaches is refused with one message naming the
// symbol and what is missing, and through the program with exit code 2 naming the file and the
// instance path too. The real book's labels lie where the characters expect them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "characters/characters.h"
#include "support/fixture_book.h"
#include "support/real_book.h"

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

// One way to spoil a small book. `build` is a plain function pointer, so the lambdas in the table
// can capture nothing, and it leaves the book open: the test calls finish() itself.
struct Missing {
  const char* name;
  void (*build)(FixtureBook&);
  const char* symbol;   // the message names the symbol
  const char* missing;  // and what is missing
};

// The behaviours the real book's content gives the characters' classes present in `fb`.
void tapBehaviours(FixtureBook& fb) {
  // One list serves all the small books because classes a book lacks are skipped. A class is
  // skipped just as quietly when its symbol is declared after this call, so each case calls this
  // last.
  for (const char* cls : {"cat_181", "catheadkabuki_186", "fishbowlnest_377", "fishinbowl_378",
                          "panel2cuckoo_77", "mommyintronest_392"})
    if (fb.book().symbol(cls)) fb.behaviourOf(cls, realBook());
}

// A whole cat (cat_181 > cathead > head, head2 > mouth), which each case may spoil.
void cat(FixtureBook& fb, bool withHead, bool withMirror, bool withRaise, int frames) {
  // Face and shadow share the one "mouth" symbol. Without the mirror, "head2" is still placed but
  // stays empty, so the path reported is 'head2.mouth' and not 'head2'.
  fb.symbol("root");
  fb.symbol("face");
  fb.symbol("mouth");
  fb.symbol("button");
  fb.symbol("catheadkabuki_186", 200);
  if (withRaise) fb.label("catheadkabuki_186", "raise", 3);
  fb.child("face", "mouth", "mouth");
  fb.child("catheadkabuki_186", "head", "face");
  fb.symbol("shadow");
  if (withMirror) fb.child("shadow", "mouth", "mouth");
  fb.child("catheadkabuki_186", "head2", "shadow");
  // The length is a parameter so that the limit can be tested from both sides: 216 frames are
  // enough for the other cat cases, 215 are one too few.
  fb.symbol("cat_181", frames);
  fb.child("cat_181", "button1", "button");
  // Without the head, catheadkabuki_186 is still defined but placed nowhere, so it is the cat's
  // child that is missing and not the symbol.
  if (withHead) fb.child("cat_181", "cathead", "catheadkabuki_186");
  fb.child("root", "cat", "cat_181");
  tapBehaviours(fb);
}

// Each entry leaves out one thing its character reaches. The last two strings are fragments looked
// for in the message, so its other wording may change freely. Paths in them are seen from the
// tapped character: the missing "raise" is reported at 'cathead', the cat's name for its head.
const Missing kMissing[] = {
    {"a cat without its head", [](FixtureBook& fb) { cat(fb, false, true, true, 216); },
     "symbol 'cat_181'", "missing child 'cathead'"},
    {"a cat head whose mirror has no mouth",
     [](FixtureBook& fb) { cat(fb, true, false, true, 216); }, "symbol 'catheadkabuki_186'",
     "missing child 'head2.mouth'"},
    {"a cat head that cannot raise", [](FixtureBook& fb) { cat(fb, true, true, false, 216); },
     "'catheadkabuki_186'", "missing label \"raise\" at 'cathead'"},
    {"a cat that never gets back to rest", [](FixtureBook& fb) { cat(fb, true, true, true, 215); },
     "symbol 'cat_181'", "has 215 frames, needs at least 216"},
    {"a fish without its mouth",
     [](FixtureBook& fb) {
       fb.symbol("root");
       fb.symbol("button");
       fb.symbol("fishinbowl_378", 768);
       fb.label("fishinbowl_378", "talk", 530);
       fb.symbol("fishbowlnest_377");
       fb.child("fishbowlnest_377", "fish", "fishinbowl_378");
       fb.child("fishbowlnest_377", "button1", "button");
       fb.child("root", "fishbowl", "fishbowlnest_377");
       tapBehaviours(fb);
     },
     "symbol 'fishinbowl_378'", "missing child 'fishmouth'"},
    {"a cuckoo clock without its button",
     [](FixtureBook& fb) {
       fb.symbol("root");
       fb.symbol("panel2cuckoo_77", 272);
       fb.child("root", "cuckoo", "panel2cuckoo_77");
       tapBehaviours(fb);
     },
     "symbol 'panel2cuckoo_77'", "missing child 'button1'"},
    {"a mother whose walker has no head",
     [](FixtureBook& fb) {
       fb.symbol("root");
       fb.symbol("button");
       // The walker is left without children, so the path mommy.head.mouth breaks at its second
       // link. The message has to name that first absent link and, in brackets, the whole path
       // that was wanted.
       fb.symbol("walker");
       fb.symbol("mommyintronest_392", 130);
       fb.label("mommyintronest_392", "hold", 20);
       fb.child("mommyintronest_392", "mommy", "walker");
       fb.child("mommyintronest_392", "button1", "button");
       fb.child("root", "mommy", "mommyintronest_392");
       tapBehaviours(fb);
     },
     "symbol 'mommyintronest_392'", "missing child 'mommy.head' (needs 'mommy.head.mouth')"},
    {"a mother who cannot wait",
     [](FixtureBook& fb) {
       fb.symbol("root");
       fb.symbol("button");
       fb.symbol("walker");
       fb.symbol("head");
       fb.symbol("mouth");
       // Here the path down to the mouth is complete and the button is there; only the label
       // "hold" is left out, so nothing else can be what the load complains of.
       fb.symbol("mommyintronest_392", 130);
       fb.child("head", "mouth", "mouth");
       fb.child("walker", "head", "head");
       fb.child("mommyintronest_392", "mommy", "walker");
       fb.child("mommyintronest_392", "button1", "button");
       fb.child("root", "mommy", "mommyintronest_392");
       tapBehaviours(fb);
     },
     "symbol 'mommyintronest_392'", "hold"},
};

// Each case gets a fresh book and registry, so nothing carries over to the next. The book must be
// finished before check() reads it. Only a ContentError counts as a refusal; another exception
// would escape the loop and fail the test.
TEST(CharacterNeeds, BadContentFailsTheLoadWithOneMessage) {
  for (const Missing& m : kMissing) {
    SCOPED_TRACE(m.name);
    FixtureBook fb;
    m.build(fb);
    fb.finish();
    Registry r;
    registerCharacters(r);
    try {
      r.check(fb.book());
      ADD_FAILURE() << "the load passed";
    } catch (const ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(m.symbol), std::string::npos) << what;
      EXPECT_NE(what.find(m.missing), std::string::npos) << what;
    }
  }
}

// content/ copied to a scratch folder, with one edit of characters.json.
fs::path spoiltContent(const std::string& from, const std::string& to) {
  const fs::path dir = fs::path(::testing::TempDir()) / "spoilt_characters";
  // The folder's name is fixed, so what an earlier run left is removed first: a recursive copy
  // without an overwrite option fails on files that already exist.
  fs::remove_all(dir);
  fs::copy(HIDEAWAY_CONTENT_DIR, dir, fs::copy_options::recursive);
  std::ifstream in(dir / "characters.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string json = text.str();
  const std::size_t at = json.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // EXPECT_NE reports a missing text but lets the function go on, and replace() at npos would
  // throw, hence the second test. Only the first match is changed.
  if (at != std::string::npos) json.replace(at, from.size(), to);
  in.close();
  // The temporary stream closes at the end of the statement, so the whole text is on disk before
  // the program is started on it.
  std::ofstream(dir / "characters.json") << json;
  std::ofstream(dir / "run.scn") << "tick 1\n";
  return dir;
}

TEST(CharacterNeeds, TheProgramRefusesACatWithoutItsHeadWithExitCode2) {
  // Renaming the child keeps the JSON well formed and the clip in place; the cat just has no child
  // called "cathead" any more.
  const fs::path dir =
      spoiltContent(R"({"name": "cathead", "clip": "catheadkabuki_186")",
                    R"({"name": "catheed", "clip": "catheadkabuki_186")");
  // The single quotes keep paths with spaces in one piece for the shell. Output and errors go to
  // separate files, so ordinary output cannot be taken for a second message.
  const std::string cmd = "'" HIDEAWAY_BINARY "' --content '" + dir.string() + "' --script '" +
                          (dir / "run.scn").string() + "' >'" + (dir / "out.txt").string() +
                          "' 2>'" + (dir / "err.txt").string() + "'";
  // system() returns a wait status and not the exit code, so it must first be known that the
  // program exited by itself before WEXITSTATUS means anything.
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream err(dir / "err.txt");
  std::string line, rest;
  std::getline(err, line);
  // With a single message this second read finds nothing and leaves `rest` empty.
  std::getline(err, rest);
  EXPECT_TRUE(rest.empty()) << "one message: " << rest;
  for (const char* part : {"characters.json", "symbol 'cat_181'", "cam1.cam2.cat",
                           "missing child 'cathead'"})
    EXPECT_NE(line.find(part), std::string::npos) << part << " in: " << line;
}

TEST(CharacterContent, LabelsLieWhereTheCharactersExpectThem) {
  struct Range {
    const char* cls;
    const char* label;
    int from, to;  // inclusive
  };
  // The ranges leave room to move a label without breaking its character. For the mother, entering
  // frame 25 sends her back to "hold", so the label must lie at 24 or earlier for her to go on
  // waiting.
  for (const Range& r : {Range{"catheadkabuki_186", "raise", 2, 8},
                         Range{"fishinbowl_378", "talk", 520, 554},
                         Range{"mommyintronest_392", "hold", 1, 24}}) {
    SCOPED_TRACE(r.cls);
    const Symbol* s = realBook().symbol(r.cls);
    ASSERT_NE(s, nullptr);
    const int at = s->labelFrame(r.label);
    // Frames count from 1, and labelFrame() gives 0 for a label that is not there. Without this
    // check a missing label would be reported as one lying too early.
    ASSERT_NE(at, 0) << "no label " << r.label;
    EXPECT_GE(at, r.from);
    EXPECT_LE(at, r.to);
  }
}

}  // namespace
}  // namespace hideaway::test
