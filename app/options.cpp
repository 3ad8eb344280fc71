/*
 * The command line is read in one pass from left to right, and the first bad word ends it with
 * `error` set and the options before it already stored. Two local helpers take the word after an
 * option, as text or as a size, and move the loop's index past it. Whether the window, script and
 * tour options go together is not judged here but in main.
 */
#include "app/options.h"

#include <cmath>
#include <cstdlib>

#include "runtime/limits.h"

namespace hideaway {

bool parseSize(const std::string& text, Size& out) {
  std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  char* end = nullptr;
  double w = std::strtod(text.c_str(), &end);
  // The number must end exactly at the first x: in "1024x768" both are at index 4. For "x600"
  // strtod reads nothing and this test passes with w 0, which the range test below then refuses.
  if (end != text.c_str() + x) return false;
  double h = std::strtod(text.c_str() + x + 1, &end);
  // Whole pixels from 1 to the limit: a size past it would be drawn and shot at that size.
  auto side = [](double v) {
    // Fractions such as 1.5 fail the floor test, infinity fails the limit, and NaN fails the
    // comparisons.
    return v >= 1 && v <= limits::kMaxScreenSide && v == std::floor(v);
  };
  // Anything after the height, as in "1024x768px", is refused. `out` is written only once every
  // test has passed, so a failed parse leaves it as it was.
  if (*end != '\0' || !side(w) || !side(h)) return false;
  out = {w, h};
  return true;
}

std::string usage() {
  return "usage: hideaway [--content DIR] [--device ipad|iphone5|ipod] [--window WxH]\n"
         "                [--fullscreen] [--arch NAME] [--events FILE] [--frame-stats]\n"
         "                [--state FILE] [--mode to-me|myself|auto]\n"
         "                [--record FILE] [--replay FILE] [--watch]\n"
         "       hideaway --script FILE [--content DIR] [--screen WxH] [--fullscreen WxH]\n"
         "                [--arch NAME] [--audio-out FILE.wav] [--shots DIR]\n"
         "                [--state FILE] [--mode to-me|myself|auto] [--replay FILE]\n"
         "       hideaway --tour DIR [--tour-steps FILE] [--content DIR]\n"
         "                [--device ipad|iphone5|ipod] [--window WxH] [--frame-stats]\n"
         "       hideaway check [DIR | --content DIR] [--list-keys]\n";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
  // "check" first: the check of a book, its folder the one word after it (or --content).
  int first = 1;
  // The word counts in first place only; `hideaway --watch check` ends as an unknown option.
  if (argc > 1 && std::string(argv[1]) == "check") {
    o.check = true;
    first = 2;
  }
  for (int i = first; i < argc; ++i) {
    std::string a = argv[i];
    if (o.check && a == "--list-keys") {
      o.listKeys = true;
      continue;
    }
    if (o.check && !a.empty() && a[0] != '-') {
      // A folder given earlier with --content counts as the one folder too.
      if (!o.content.empty()) {
        error = "check takes one folder, not '" + a + "' as well";
        return false;
      }
      // `content` keeps the path as typed, while the copy for messages loses its trailing slashes:
      // "book//" is shown as "book", and "/" alone stays.
      o.content = o.contentShown = a;
      while (o.contentShown.size() > 1 && o.contentShown.back() == '/') o.contentShown.pop_back();
      continue;
    }
    // Takes the next word whatever it looks like, even with a leading dash; the ++i keeps the loop
    // from reading it again as an option.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      into = argv[++i];
      return true;
    };
    // `into` is set only when the size parses, so an empty optional still means the option was not
    // given.
    auto size = [&](std::optional<Size>& into) {
      std::string v;
      if (!value(v)) return false;
      Size s;
      if (!parseSize(v, s)) {
        error = a + " takes WIDTHxHEIGHT, whole pixels from 1 to " +
                std::to_string(int(limits::kMaxScreenSide)) + ", not '" + v + "'";
        return false;
      }
      into = s;
      return true;
    };
    bool ok = true;
    std::string v;
    if (a == "--script") ok = value(o.script);
    else if (a == "--content") {
      ok = value(o.content);
      o.contentShown = o.content;
      while (o.contentShown.size() > 1 && o.contentShown.back() == '/') o.contentShown.pop_back();
    }
    else if (a == "--screen") ok = size(o.screen);
    else if (a == "--fullscreen") {
      // A size after it sets the reported full-screen size; alone it asks for a full-screen window.
      Size s;
      // A next word that is no size is left for the loop: `--fullscreen --watch` asks for a
      // full-screen window and then reads --watch, while `--fullscreen 1024x768` uses up both
      // words.
      if (i + 1 < argc && parseSize(argv[i + 1], s)) o.fullScreen = s, ++i;
      else o.fullscreenWindow = true;
    } else if (a == "--arch") ok = value(v), o.arch = v;
    else if (a == "--audio-out") ok = value(o.audioOut);
    else if (a == "--shots") ok = value(o.shots);
    else if (a == "--device") {
      ok = value(o.device);
      if (ok && o.device != "ipad" && o.device != "iphone5" && o.device != "ipod") {
        error = "--device takes ipad, iphone5 or ipod, not '" + o.device + "'";
        ok = false;
      }
    } else if (a == "--window") ok = size(o.window);
    else if (a == "--tour") ok = value(o.tour);
    else if (a == "--tour-steps") ok = value(o.tourSteps);
    else if (a == "--events") ok = value(o.events);
    else if (a == "--frame-stats") o.frameStats = true;
    else if (a == "--state") ok = value(o.stateFile);
    else if (a == "--mode") {
      ok = value(v);
      if (ok && v == "myself") o.readMode = 0;
      else if (ok && v == "to-me") o.readMode = 1;
      else if (ok && v == "auto") o.readMode = 2;
      else if (ok) error = "--mode takes to-me, myself or auto, not '" + v + "'", ok = false;
    }
    else if (a == "--record") ok = value(o.record);
    else if (a == "--replay") ok = value(o.replay);
    else if (a == "--watch") o.watch = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else {
      error = "unknown option '" + a + "'";
      ok = false;
    }
    // Each way of clearing `ok` has also set `error`, so the caller has a message to print.
    if (!ok) return false;
  }
  return true;
}

}  // namespace hideaway
