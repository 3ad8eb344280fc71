// --watch: the window, running a scratch copy of the book under the offscreen driver, sees its
// files edited. A picture redrawn shows in the window with nothing played again; a symbol moved
// loads the book again, played to the same tick: the same stop, the bed as open as it was; a
// broken file leaves the book running with its problem's line over it and on stderr, until a
// change that loads takes it away.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

#include "app/banner.h"
#include "app/clip_query.h"
#include "app/front_end.h"
#include "support/window_probe.h"
#include "support/file_text.h"

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

// Written whole and then moved over the file, as editors save.
void save(const fs::path& file, const std::string& text) {
  const fs::path temporary = file.parent_path() / (".saving-" + file.filename().string());
  std::ofstream(temporary, std::ios::binary) << text;
  fs::rename(temporary, file);
}

double number(Stage& stage, const std::string& path, const std::string& prop) {
  Value v;
  std::string why;
  if (!readProperty(stage, path, prop, v, why)) ADD_FAILURE() << why;
  return std::holds_alternative<double>(v) ? std::get<double>(v) : -1;
}

constexpr std::uint32_t kMagenta = 0xff00ff;
constexpr std::uint32_t kBar = std::uint32_t(Banner::kBar[0]) << 16 | std::uint32_t(Banner::kBar[1]) << 8 | Banner::kBar[2];
constexpr std::uint32_t kWhite = 0xffffff;

TEST(WindowReload, EditsShowInPlaceAndABrokenOneLeavesTheBookRunningWithItsLine) {
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  const fs::path dir = fs::temp_directory_path() / ("hideaway-reload-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(HIDEAWAY_CONTENT_DIR, dir / "book", fs::copy_options::recursive);
  const fs::path bed = dir / "book/pictures/bed.svg", navigation = dir / "book/navigation.json";
  const std::string magentaBed = std::regex_replace(fileText(bed), std::regex("#[0-9a-fA-F]{6}"), "#ff00ff");
  std::string moved = fileText(navigation);
  const std::string placed = "\"clip\": \"bedscene\", \"x\": 1310";
  ASSERT_NE(moved.find(placed), std::string::npos);
  moved.replace(moved.find(placed), placed.size(), "\"clip\": \"bedscene\", \"x\": 1330");
  // The page turned, the bed pulled open and held (the mouse stays down).
  std::ofstream(dir / "events.txt") << "120 press forward.butt\n"
                                       "250 mouse down 629 545\n"
                                       "252 mouse move 629 500\n"
                                       "255 mouse move 629 400\n"
                                       "258 mouse move 629 250\n";
  Options options;
  options.content = (dir / "book").string();
  options.contentShown = "book";
  options.events = (dir / "events.txt").string();
  options.watch = true;

  // Each step waits for what the window shows, a minute at most.
  enum Step { Settle, PictureShows, SymbolMoves, BrokenShows, FixShows, Done } step = Settle;
  const Stage* first = nullptr;
  const Stage* reloaded = nullptr;
  long since = 0, brokenAt = 0;
  double bedFrame = 0;
  std::string failed;
  auto next = [&](Step s, Stage& stage) {
    step = s;
    since = stage.ticks();
  };
  testing::internal::CaptureStderr();
  const int code = runWindow(options, [&](Stage& stage, long) {
    if (step != Settle && stage.ticks() - since > 24 * 60) {
      failed = "step " + std::to_string(int(step)) + " not seen after a minute";
      return false;
    }
    const WindowPixels pixels = windowPixels();
    switch (step) {
      case Settle:
        if (stage.ticks() < 300) return true;
        first = &stage;
        EXPECT_EQ(number(stage, "root", "setNow"), 2);
        bedFrame = number(stage, "#panel3arrow_116", "frame");
        EXPECT_GT(bedFrame, 1);
        EXPECT_EQ(pixels.count(kMagenta), 0);
        save(bed, magentaBed);
        next(PictureShows, stage);
        return true;
      case PictureShows:
        if (pixels.count(kMagenta) < 2000) return true;
        // Drawn again, not played again: the same stage, still held open.
        EXPECT_EQ(&stage, first);
        EXPECT_EQ(number(stage, "#panel3arrow_116", "frame"), bedFrame);
        EXPECT_EQ(number(stage, "#bedscene", "x"), 1310);
        save(navigation, moved);
        next(SymbolMoves, stage);
        return true;
      case SymbolMoves:
        if (&stage == first) return true;
        reloaded = &stage;
        EXPECT_GE(stage.ticks(), since);
        EXPECT_EQ(number(stage, "#bedscene", "x"), 1330);
        EXPECT_EQ(number(stage, "root", "setNow"), 2);
        EXPECT_GT(number(stage, "#panel3arrow_116", "frame"), 1);
        EXPECT_GE(pixels.count(kMagenta), 2000);  // the new book has the new picture too
        save(navigation, moved + "}");
        next(BrokenShows, stage);
        return true;
      case BrokenShows:
        if (pixels.count(kBar, pixels.height * 9 / 10) < 5000) return true;
        if (!brokenAt) brokenAt = stage.ticks();
        // The book runs on under its line: the same stage, ticking.
        EXPECT_EQ(&stage, reloaded);
        if (stage.ticks() < brokenAt + 12) return true;
        EXPECT_GT(pixels.count(kWhite, pixels.height * 9 / 10), 20);  // the line's words
        EXPECT_EQ(number(stage, "#bedscene", "x"), 1330);
        save(navigation, moved);
        next(FixShows, stage);
        return true;
      case FixShows:
        if (&stage == reloaded || pixels.count(kBar, pixels.height * 9 / 10) > 0) return true;
        EXPECT_EQ(number(stage, "root", "setNow"), 2);
        EXPECT_GT(number(stage, "#panel3arrow_116", "frame"), 1);
        next(Done, stage);
        return false;
      case Done:
        return false;
    }
    return false;
  });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(failed, "") << err;
  EXPECT_EQ(step, Done) << err;
  // The problem's line on stderr, naming the file as the folder was given.
  EXPECT_NE(err.find("hideaway: book/navigation.json: malformed JSON"), std::string::npos) << err;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace hideaway::test
