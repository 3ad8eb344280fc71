// `hideaway check`: every problem of a book at once. Each case breaks a scratch copy of the
// real book in one or more places; each problem must be found, none missed, none said twice
// (one fault, one line: nothing it drags along is faulted as well), and the first line must be
// the one line a normal load of that copy prints.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "book/check_book.h"
#include "book/open_book.h"
#include "runtime/content_files.h"
#include "runtime/near_names.h"
#include "support/file_text.h"

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;
using Severity = ContentProblem::Severity;

// One edit of a content file: the first `from` becomes `to`.
struct Edit {
  const char* file;
  const char* from;
  const char* to;
};

// A problem the check must say: its severity and the pieces its one line holds.
struct Said {
  Severity severity;
  std::vector<std::string> pieces;
};

struct Case {
  const char* name;
  std::vector<Edit> edits;
  std::vector<Said> said;  // all of them, and nothing else
};

const Severity E = Severity::Error;
const Severity W = Severity::Warning;

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"a missing picture",
       {{"characters.json", R"({"picture": "cat_tail")", R"({"picture": "cat_tial")"}},
       {{E, {"characters.json", "'cat_181'", "picture 'cat_tial'", "is missing",
             "did you mean `cat_tail`?"}}}},
      {"a bad kind parameter, and a kind's choice mistyped",
       {{"reveal.json", R"("axis": "y", "maximum": 40)", R"("axis": "w", "maximum": 40)"},
        {"trackers.json", R"("step": "firstMother")", R"("step": "firstMothr")"}},
       {{E, {"reveal.json", "'facepullcontroldrawers_135'", R"("axis" must be one of x, y, not "w")"}},
        {E, {"trackers.json", "'motherholder_first'", R"("step" must be one of)",
             "did you mean `firstMother`?"}}}},
      // The cuckoo needs the voice from the root and a label on it: one missing name, one line.
      {"a bank sound a behaviour needs, renamed",
       {{"sound.json", R"({"name": "cuckoo", "clip")", R"({"name": "cuckoo01", "clip")"}},
       {{E, {"characters.json", "'panel2cuckoo_77'", "missing child 'soundbank.cuckoo'",
             "did you mean `soundbank.cuckoo01`?"}}}},
      {"an unknown key",
       {{"characters.json", R"({"picture": "cat_body", "x": -80)",
         R"({"picture": "cat_body", "xx": -80)"}},
       {{W, {"characters.json", "'catbodypicture'", R"(unknown key "xx")", "did you mean `x`?"}}}},
      {"a bad JSON value",
       {{"book.json", R"("fps": 24)", R"("fps": "24")"}},
       {{E, {"book.json", R"("fps" must be a whole number from 1 to 120, not "24")"}}}},
      // The file's classes are unknown, so what places them is not faulted as well.
      {"malformed JSON in one included file",
       {{"talk.json", R"("symbols":)", R"("symbols")"}},
       {{E, {"talk.json", "malformed JSON"}}}},
      {"two faults in different files",
       {{"characters.json", R"({"picture": "cat_tail")", R"({"picture": "cat_tial")"},
        {"sound.json", R"("kind": "bankSound"})", R"("kind": "bankSond"})"}},
       {{E, {"characters.json", "picture 'cat_tial'", "did you mean `cat_tail`?"}},
        {E, {"sound.json", R"("bankSond" is not a kind)", "did you mean `bankSound`?"}}}},
      {"two faults in one child, and its other keys kept",
       {{"characters.json", R"({"picture": "cat_body", "x": -80, "y": -130})",
         R"({"picture": "cat_body", "x": "a", "y": "b", "zz_alpha": 1})"}},
       {{E, {"'catbodypicture'", R"("x" must be a number)", R"(not "a")"}},
        {E, {"'catbodypicture'", R"("y" must be a number)", R"(not "b")"}},
        {W, {"'catbodypicture'", R"(unknown key "zz_alpha")"}}}},
      {"a sound file misspelt, and two keys a kind does not read",
       {{"sound.json", R"("file": "sounds/ball.ogg")", R"("file": "sounds/bal.ogg")"},
        {"reveal.json", R"("kind": "revealDrive", "axis": "y", "maximum": 40})",
         R"("kind": "revealDrive", "axis": "y", "maximum": 40, "maximun": 3, "negate": true})"}},
       {{E, {"sound.json", "sound 'sounds/bal.ogg'", "is missing",
             "did you mean `sounds/ball.ogg`?"}},
        {E, {"reveal.json", R"("maximun" is not a key of this kind)", "did you mean `maximum`?"}},
        {E, {"reveal.json", R"("negate" is not a key of this kind)", "did you mean `negated`?"}}}},
      {"a missing include",
       {{"book.json", R"("talk.json",)", R"("tallk.json",)"}},
       {{E, {"book.json", "include 'tallk.json'", "is missing", "did you mean `talk.json`?"}}}},
      // The cat's cues send the head to its label: a class unknown is one problem, not two.
      {"a child of a class no file defines",
       {{"characters.json", R"({"name": "cathead", "clip": "catheadkabuki_186")",
         R"({"name": "cathead", "clip": "catheadkabuki_168")"}},
       {{E, {"'cat_181'", "child 'cathead'", "class 'catheadkabuki_168'",
             "did you mean `catheadkabuki_186`?"}}}},
      {"a renamed child and a renamed label in one book",
       {{"characters.json", R"({"name": "cathead", "clip")", R"({"name": "catheed", "clip")"},
        {"characters.json", R"("labels": {"talk": 530})", R"("labels": {"taalk": 530})"}},
       {{E, {"missing child 'cathead'", "did you mean `catheed`?"}},
        {E, {R"(missing label "talk")", "did you mean `taalk`?"}}}},
  };
  return all;
}

// A scratch copy of content/ with the case's edits.
fs::path brokenCopy(const Case& c) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("checked_content." + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(HIDEAWAY_CONTENT_DIR, dir, fs::copy_options::recursive);
  for (const Edit& e : c.edits) {
    std::string text = fileText(dir / e.file);
    const std::size_t at = text.find(e.from);
    if (at == std::string::npos) {
      ADD_FAILURE() << e.from << " is not in " << e.file;
      continue;
    }
    text.replace(at, std::string(e.from).size(), e.to);
    std::ofstream(dir / e.file) << text;
  }
  return dir;
}

bool holds(const std::string& line, const Said& s) {
  for (const std::string& piece : s.pieces)
    if (line.find(piece) == std::string::npos) return false;
  return true;
}

std::string joined(const std::vector<ContentProblem>& problems) {
  std::string out;
  for (const ContentProblem& p : problems) out += problemLine(p) + "\n";
  return out;
}

TEST(CheckBook, TheBookIsClean) {
  EXPECT_EQ(joined(checkBook(HIDEAWAY_CONTENT_DIR)), "");
}

TEST(CheckBook, EveryProblemOnceAndTheFirstIsTheLoadsOwnLine) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const fs::path dir = brokenCopy(c);
    const std::vector<ContentProblem> problems = checkBook(dir, "content");
    const std::string all = joined(problems);
    for (const Said& s : c.said) {
      int lines = 0;
      for (const ContentProblem& p : problems)
        if (holds(problemLine(p), s)) {
          ++lines;
          EXPECT_EQ(p.severity, s.severity) << problemLine(p);
        }
      EXPECT_EQ(lines, 1) << "said by one line: " << s.pieces.front() << "\n" << all;
    }
    EXPECT_EQ(problems.size(), c.said.size()) << "nothing more:\n" << all;
    // The tests load strictly: the first problem, warning or error, is what stops the load.
    std::ostringstream err;
    EXPECT_EQ(openBookOrReport(dir, err, LoadOptions{.shown = "content"}), nullptr);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(err.str(), "hideaway: " + oneLine(problems.front().message) + "\n");
  }
}

// A file may name its schema for an editor; the book takes the key and nothing from it.
TEST(CheckBook, AFileNamingItsSchemaLoads) {
  Case named{"schemas named", {
      {"book.json", "{", R"({"$schema": "../schema/book.schema.json",)"},
      {"sound.json", "{", R"({"$schema": "../schema/included.schema.json",)"}}, {}};
  const fs::path dir = brokenCopy(named);
  EXPECT_EQ(joined(checkBook(dir)), "");
  std::ostringstream err;
  EXPECT_NE(openBookOrReport(dir, err), nullptr) << err.str();
  EXPECT_EQ(err.str(), "");
}

TEST(CheckBook, AFolderWithNoBookIsOneError) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("no_book_here." + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::vector<ContentProblem> problems = checkBook(dir, "nobook");
  ASSERT_EQ(problems.size(), 1u) << joined(problems);
  EXPECT_NE(problems[0].message.find("no book.json"), std::string::npos);
  EXPECT_EQ(checkBook(dir / "nothing", "gone").size(), 1u);
}

TEST(NearNames, ASlipIsNamedAndAStrangerIsNot) {
  struct Row {
    const char* wrong;
    std::vector<std::string> known;
    const char* near;  // "" none
  };
  const Row rows[] = {
      {"cuckoo", {"cat", "cuckoo01", "bed"}, "cuckoo01"},
      {"catheed", {"cathead", "catbody"}, "cathead"},
      {"rugshadow", {"rugshade", "rugmask"}, "rugshade"},
      {"bankSond", {"bankSound", "soundBank"}, "bankSound"},
      {"fisrt", {"first", "last"}, "first"},  // two letters swapped: one edit
      {"xx", {"x", "y"}, "x"},
      {"zz_x", {"x", "y"}, ""},    // most of it is new
      {"speak", {"talk"}, ""},
      {"w", {"x", "y"}, ""},       // one letter replaced is the whole name
      {"cuckoo", {"cuckoo"}, ""},  // the name itself is no suggestion
      {"", {"a"}, ""},
  };
  for (const Row& r : rows) EXPECT_EQ(nearestName(r.wrong, r.known), r.near) << r.wrong;
}

// The command: the same lines on stdout, then the count; exit 0 clean, 2 with an error, and
// warnings alone 0 unless the content is loaded strictly.
struct Ran {
  int code;
  std::string out;
};

Ran runCheck(const std::string& env, const std::string& args) {
  const fs::path out = fs::path(::testing::TempDir()) / ("check_out." + std::to_string(::getpid()) + ".txt");
  const std::string cmd = "env " + env + " '" + std::string(HIDEAWAY_BINARY) + "' check " + args +
                          " > '" + out.string() + "' 2>&1";
  int status = std::system(cmd.c_str());
  return {WEXITSTATUS(status), fileText(out)};
}

TEST(CheckCommand, PrintsEachLineThenTheCountAndExitsByWhatItFound) {
  // No window and no sound device: drivers that cannot open would stop a run that asked for one.
  Ran clean = runCheck("HIDEAWAY_STRICT_CONTENT=1 SDL_VIDEODRIVER=none_such SDL_AUDIODRIVER=none_such", "");
  EXPECT_EQ(clean.code, 0) << clean.out;
  EXPECT_EQ(clean.out, "content: 0 errors, 0 warnings\n");

  struct Row {
    const char* caseName;
    const char* env;
    int code;
    const char* count;
  };
  const Row rows[] = {
      {"two faults in different files", "HIDEAWAY_STRICT_CONTENT=1", 2, "2 errors, 0 warnings"},
      {"an unknown key", "HIDEAWAY_STRICT_CONTENT=1", 2, "0 errors, 1 warning"},
      {"an unknown key", "-u HIDEAWAY_STRICT_CONTENT", 0, "0 errors, 1 warning"},
      {"two faults in one child, and its other keys kept", "-u HIDEAWAY_STRICT_CONTENT", 2,
       "2 errors, 1 warning"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.caseName) + " " + r.env);
    const Case* c = nullptr;
    for (const Case& k : cases())
      if (std::string(k.name) == r.caseName) c = &k;
    ASSERT_NE(c, nullptr);
    const fs::path dir = brokenCopy(*c);
    Ran ran = runCheck(r.env, "'" + dir.string() + "/'");
    EXPECT_EQ(ran.code, r.code) << ran.out;
    // The folder as given, its trailing slash dropped, names the files.
    EXPECT_EQ(ran.out, joined(checkBook(dir, dir.string())) + dir.string() + ": " + r.count + "\n");
  }
}

}  // namespace
}  // namespace hideaway::test
