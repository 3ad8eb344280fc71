// The content folder's watch (--watch): a burst of writes comes out as one change once the
// folder is quiet, with each file once; an editor's temporary and backup files are no change;
// folders made later are watched too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/file_watch.h"

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

struct WatchedFolder {
  fs::path dir = fs::temp_directory_path() / ("hideaway-watch-" + std::to_string(::getpid()));
  FileWatch watch;
  WatchedFolder() {
    fs::remove_all(dir);
    fs::create_directories(dir / "pictures");
    write("book.json", "{}");
    std::string why;
    EXPECT_TRUE(watch.open(dir, why)) << why;
  }
  ~WatchedFolder() { fs::remove_all(dir); }
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

using Paths = std::vector<std::string>;

TEST(FileWatch, ABurstComesOutOnceTheFolderIsQuiet) {
  WatchedFolder f;
  f.write("book.json", "{\"a\": 1}");
  f.write("pictures/a.svg", "<svg/>");
  f.write("book.json", "{\"a\": 2}");
  // The clock is the caller's: the writes are seen at 10 s, and nothing comes until the
  // folder has been quiet for a while after that.
  EXPECT_EQ(f.watch.changes(10), Paths{});
  EXPECT_EQ(f.watch.changes(10 + FileWatch::kQuietSeconds / 2), Paths{});
  EXPECT_EQ(f.watch.changes(10 + FileWatch::kQuietSeconds), (Paths{"book.json", "pictures/a.svg"}));
  EXPECT_EQ(f.watch.changes(20), Paths{});
  // A write while waiting puts the change off again.
  f.write("book.json", "{\"a\": 3}");
  EXPECT_EQ(f.watch.changes(30), Paths{});
  f.write("pictures/a.svg", "<svg></svg>");
  EXPECT_EQ(f.watch.changes(30 + FileWatch::kQuietSeconds * 0.9), Paths{});
  EXPECT_EQ(f.watch.changes(30 + FileWatch::kQuietSeconds * 1.8), Paths{});
  EXPECT_EQ(f.watch.changes(30 + FileWatch::kQuietSeconds * 2), (Paths{"book.json", "pictures/a.svg"}));
}

TEST(FileWatch, WhatChangesIsNamedAsTheBookNamesItsFiles) {
  struct Case {
    const char* what;
    void (*act)(WatchedFolder&);
    Paths changed;
  };
  const std::vector<Case> cases = {
      {"a save through a temporary file moved over the real one",
       [](WatchedFolder& f) {
         f.write("pictures/sedT3mp", "<svg/>");
         fs::rename(f.dir / "pictures/sedT3mp", f.dir / "pictures/a.svg");
       },
       {"pictures/a.svg"}},
      {"a temporary file made and removed", [](WatchedFolder& f) {
         f.write("4913", "");
         fs::remove(f.dir / "4913");
       }, {}},
      {"an editor's swap and backup files",
       [](WatchedFolder& f) {
         f.write(".book.json.swp", "x");
         f.write("book.json~", "{}");
       },
       {}},
      {"a file removed", [](WatchedFolder& f) { fs::remove(f.dir / "book.json"); }, {"book.json"}},
      {"files in a folder made after the watch began, before and after its own watch",
       [](WatchedFolder& f) {
         fs::create_directories(f.dir / "rooms");
         f.write("rooms/eleven.json", "{}");
         f.watch.changes(1);  // the folder is seen, and its watch made
         f.write("rooms/twelve.json", "{}");
       },
       {"rooms", "rooms/eleven.json", "rooms/twelve.json"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WatchedFolder f;
    c.act(f);
    f.watch.changes(2);
    EXPECT_EQ(f.watch.changes(2 + FileWatch::kQuietSeconds), c.changed);
  }
}

TEST(FileWatch, AFolderThatIsNotThereCannotBeWatched) {
  FileWatch w;
  std::string why;
  EXPECT_FALSE(w.open("/nonexistent-hideaway-folder", why));
  EXPECT_NE(why.find("/nonexistent-hideaway-folder"), std::string::npos) << why;
  EXPECT_EQ(w.changes(100), Paths{});
}

}  // namespace
}  // namespace hideaway::test
