// Loading content: every fault gives one message naming the file, the symbol, the instance
// path and what is missing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "book/open_book.h"
#include "support/temp_content.h"

namespace hideaway::test {
namespace {

// The root class top has one child, instance panel of class panel_7, which isn't defined here:
// parts.json has to supply it. The text must begin with its brace, because
// SharedObjectsKeepTheirFileAndAreNamedOnce cuts off the first character to put another key in
// front.
const char* kBookHead = R"({"stage": {"width": 1024, "height": 768, "fps": 24}, "root": "top",
  "include": ["parts.json"], "symbols": {"top": {"frames": 2, "children": [
    {"name": "panel", "clip": "panel_7"}]}}})";

// Gives the message of the ContentError that loading throws, or "" when the book loads. Another
// type of exception isn't caught here, so it escapes and fails the calling test.
std::string loadError(const TempContent& c) {
  try {
    loadBook(c.dir());
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(BookLoader, LoadsAValidBookWithIncludesPicturesAndPaths) {
  TempContent c;
  c.write("book.json", kBookHead);
  c.picture("wall");
  c.write("parts.json", R"({"symbols": {"panel_7": {"frames": 3, "labels": {"open": 2},
    "children": [{"name": "art", "picture": "wall", "x": 5, "span": [1, 2],
                  "keys": [{"frame": 2, "x": 15}]}]}}})");
  auto book = loadBook(c.dir());
  const Symbol* panel = book->symbol("panel_7");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->file, "content/parts.json");
  EXPECT_EQ(panel->labelFrame("open"), 2);
  // The path is made of instance names under root, so it ends in panel, the name book.json gives
  // the child, and not in the class name panel_7.
  EXPECT_EQ(book->pathOf("panel_7"), "root.panel");
  ASSERT_EQ(panel->placements.size(), 1u);
  EXPECT_DOUBLE_EQ(panel->placements[0].picture->size.height, 20);
  // Frame 2 holds a key, so its x of 15 replaces the placement's own x of 5.
  EXPECT_DOUBLE_EQ(panel->placements[0].transformAt(2).x, 15);
}

TEST(BookLoader, FaultsNameFileSymbolPathAndWhatIsMissing) {
  struct Case {
    const char* what;
    std::string parts;                 // content of parts.json
    std::vector<std::string> expect;   // pieces the one message must hold
  };
  // Label "in" stands at frame 9 of 3, and the span 2 to 5 starts inside the 3 frames but ends
  // past them. The class defined twice is reported with both files: parts.json, where it is
  // repeated, and book.json, where it came first.
  std::vector<Case> cases = {
      {"malformed JSON", R"({"symbols": {"panel_7": {"frames": 3,}}})",
       {"content/parts.json", "malformed JSON"}},
      {"unknown class", R"({"symbols": {"panel_7": {"children": [{"name": "k", "clip": "nope"}]}}})",
       {"content/parts.json", "'panel_7'", "root.panel", "'k'", "'nope'"}},
      {"label beyond the frames", R"({"symbols": {"panel_7": {"frames": 3, "labels": {"in": 9}}}})",
       {"content/parts.json", "'panel_7'", "root.panel", "\"in\"", "9"}},
      {"span beyond the frames",
       R"({"symbols": {"panel_7": {"frames": 3, "children": [{"box": [1, 1], "span": [2, 5]}]}}})",
       {"'panel_7'", "root.panel", "span 2 to 5"}},
      {"missing picture", R"({"symbols": {"panel_7": {"children": [{"picture": "ghost"}]}}})",
       {"'panel_7'", "root.panel", "content/pictures/ghost.svg", "missing"}},
      {"picture path leaving the folder",
       R"({"symbols": {"panel_7": {"children": [{"picture": "../../etc/passwd"}]}}})",
       {"'panel_7'", "leaves content/"}},
      {"sound path leaving the folder",
       R"({"symbols": {"panel_7": {"sounds": [{"file": "../secret.ogg"}]}}})",
       {"'panel_7'", "'../secret.ogg'", "leaves content/"}},
      {"absolute sound path",
       R"({"symbols": {"panel_7": {"sounds": [{"file": "/etc/hostname"}]}}})",
       {"'panel_7'", "leaves content/"}},
      {"missing sound", R"({"symbols": {"panel_7": {"sounds": [{"file": "sounds/x.ogg"}]}}})",
       {"'panel_7'", "content/sounds/x.ogg", "missing"}},
      {"sound that is no Ogg", R"({"symbols": {"panel_7": {"sounds": [{"file": "book.json"}]}}})",
       {"'panel_7'", "Ogg Vorbis"}},
      {"a class defined twice", R"({"symbols": {"top": {}, "panel_7": {}}})",
       {"content/parts.json", "'top'", "content/book.json"}},
      {"wrong type", R"({"symbols": {"panel_7": {"frames": "many"}}})",
       {"'panel_7'", "\"frames\"", "\"many\""}},
      {"a shared object that is no object", R"({"shared": {"lid": [1, 2]}, "symbols": {"panel_7": {}}})",
       {"content/parts.json", "shared 'lid'", "must be an object"}},
      {"shared written as a list", R"({"shared": ["lid"], "symbols": {"panel_7": {}}})",
       {"content/parts.json", "\"shared\" must be an object"}},
  };
  for (const Case& k : cases) {
    TempContent c;
    c.write("book.json", kBookHead);
    c.write("parts.json", k.parts);
    std::string message = loadError(c);
    ASSERT_FALSE(message.empty()) << k.what << ": loaded without complaint";
    // The pieces are looked for separately, so the wording and order between them may change
    // without breaking the test.
    for (const std::string& piece : k.expect)
      EXPECT_NE(message.find(piece), std::string::npos) << k.what << ": " << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
  }
}

// Shared objects (behaviours' parameters that several classes name) are kept with their file,
// and a name is defined once in the whole book.
TEST(BookLoader, SharedObjectsKeepTheirFileAndAreNamedOnce) {
  const std::string head = kBookHead;
  const std::string parts = R"({"shared": {"lid": {"creak": 2}}, "symbols": {"panel_7": {}}})";
  {
    TempContent c;
    c.write("book.json", head);
    c.write("parts.json", parts);
    auto book = loadBook(c.dir());
    ASSERT_EQ(book->shared.count("lid"), 1u);
    EXPECT_EQ(book->shared.at("lid").file, "content/parts.json");
    // dump() without arguments writes no spaces, hence the tighter text than in parts.json.
    EXPECT_EQ(book->shared.at("lid").object->dump(), R"({"creak":2})");
  }
  TempContent c;
  // Dropping the first brace of head and putting the new text in front gives one object whose
  // first key is shared, so lid is now defined in both files.
  c.write("book.json", R"({"shared": {"lid": {}}, )" + head.substr(1));
  c.write("parts.json", parts);
  const std::string message = loadError(c);
  // The file that repeats the name leads the message, which points back to the first: book.json is
  // read before what it includes.
  EXPECT_NE(message.find("content/parts.json: shared 'lid' is defined again (first in content/book.json)"),
            std::string::npos)
      << message;
}

TEST(BookLoader, MissingFolderOrRootIsOneError) {
  EXPECT_THROW(loadBook("/nonexistent/hideaway"), ContentError);
  TempContent c;
  c.write("book.json", R"({"root": "nobody", "symbols": {}})");
  EXPECT_NE(loadError(c).find("'nobody'"), std::string::npos);
}

// The book itself loads in each case; what may fail is Registry::check, which compares panel_7
// with the needs registered for it.
TEST(Registry, ChecksWhatEachBehaviourNeeds) {
  TempContent c;
  c.write("book.json", kBookHead);
  c.write("parts.json", R"({"symbols": {"panel_7": {"frames": 5, "labels": {"in": 2},
    "children": [{"name": "butt", "clip": "leaf_1"}]}, "leaf_1": {}}})");
  struct Case {
    Needs needs;
    std::string expect;  // "" loads
  };
  // leaf_1 is empty, so butt exists but butt.head doesn't. Five frames asked of five is enough. ^
  // steps up to the parent: top has the single child panel, so ^.sibling fails, while ^.panel.butt
  // goes up and comes back down to a child that exists.
  std::vector<Case> cases = {
      {{.children = {"butt"}, .labels = {"in"}, .frames = 5}, ""},
      {{.children = {"butt.head"}}, "missing child 'butt.head'"},
      {{.children = {"knob"}}, "missing child 'knob'"},
      {{.labels = {"out"}}, "missing label \"out\""},
      {{.frames = 31}, "has 5 frames, needs at least 31"},
      {{.pictures = {"stairs"}}, "content/pictures/stairs.svg is missing"},
      // A path below the parent is checked in each class that places this one.
      {{.children = {"^.sibling"}}, "symbol 'top' at root is missing child 'sibling'"},
      {{.children = {"^.panel.butt"}}, ""},
  };
  for (const Case& k : cases) {
    auto book = loadBook(c.dir());
    // A new registry for each case, since panel_7 is registered again with other needs.
    Registry r;
    r.add("panel_7", k.needs, [](ClipRef) { return nullptr; });
    std::string message;
    try {
      r.check(*book);
    } catch (const ContentError& e) {
      message = e.what();
    }
    if (k.expect.empty()) {
      EXPECT_EQ(message, "");
    } else {
      EXPECT_NE(message.find(k.expect), std::string::npos) << message;
      // Even when the missing child belongs to top, the message also names the class that has the
      // need.
      EXPECT_NE(message.find("content/parts.json: symbol 'panel_7' at root.panel"),
                std::string::npos)
          << message;
    }
  }
}

}  // namespace
}  // namespace hideaway::test
