#pragma once
// The command line: hideaway [--script FILE] [--content DIR] [--screen WxH] [--fullscreen WxH]
// [--arch NAME] [--audio-out FILE.wav] [--shots DIR] [--device ipad|iphone5|ipod]
// [--window WxH] [--tour DIR] [--tour-steps FILE] [--events FILE] [--frame-stats]
// [--state FILE] [--mode to-me|myself|auto]
// [--record FILE] [--replay FILE] [--watch]
// or: hideaway check [DIR | --content DIR] [--list-keys]

#include <map>
#include <optional>
#include <string>

#include "runtime/device.h"

namespace hideaway {

struct Options {
  std::string script;    // run this scenario headless
  std::string content;   // the book folder (default: the repo's content/)
  std::string contentShown = "content";  // the folder as messages name it: as given
  std::optional<Size> screen;      // device information the book sees
  std::optional<Size> fullScreen;
  std::optional<std::string> arch;
  std::string audioOut;  // the offline mix of a scenario, as WAV
  std::string shots;     // folder for "shot" files
  std::string device;    // window shape: ipad, iphone5, ipod
  std::optional<Size> window;
  bool fullscreenWindow = false;
  std::string tour;      // write the guided tour into this folder
  std::string tourSteps; // the tour's steps (default: the repo's content/tour.scn)
  std::string events;    // queue input events at given ticks (tests)
  bool frameStats = false;  // the window or the tour prints its frame times at exit
  std::string stateFile;    // where the book's place and mode are kept (app/state_file.h)
  std::optional<int> readMode;  // --mode: 0 myself, 1 to-me, 2 auto (reading/reading_def.h)
  std::string record;    // the window writes its input here as it comes (app/recording.h)
  std::string replay;    // input played from this recording, in the window or the runner
  bool watch = false;    // the window loads the book again when its folder changes
  std::map<std::string, int, std::less<>> memory;  // a recording's start memory, over --state's
  bool help = false;
  bool check = false;     // `hideaway check [DIR]`: every problem of the book, no window
  bool listKeys = false;  // with check: the keys the loader and the kinds read, as JSON
};

// Parses argv; false with `error` set on a bad command line.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
bool parseSize(const std::string& text, Size& out);
std::string usage();

}  // namespace hideaway
