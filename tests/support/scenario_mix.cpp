/*
 * Gets a scenario's sound as 16-bit samples by two routes: running the built binary through the
 * shell and reading back the WAV it wrote, or feeding the script's lines to a Scenario in this
 * process, where a predicate can leave lines out. Either mix can then be measured over a span of
 * ticks. The checks on the way are non-fatal, so the calling test goes on after a failure and may
 * be handed an empty mix.
 */
#include "support/scenario_mix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/scenario.h"
#include "support/real_book.h"

namespace hideaway::test {

namespace {
const std::string kScenarios = std::string(HIDEAWAY_TEST_DIR) + "/scenarios";
}  // namespace

// Interleaved 16-bit stereo samples of a WAV file's data chunk.
std::vector<std::int16_t> readWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    // WAV numbers are little-endian, so the last byte goes in first: 80 BB 00 00 gives 0xBB80,
    // which is 48000. The unsigned cast keeps bytes from 0x80 up from being sign-extended over the
    // others.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return v;
  };
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") || bytes.compare(8, 4, "WAVE")) return {};
  // Chunks follow the 12-byte RIFF header, each with a 4-byte name and a 4-byte size that does not
  // count those 8 bytes.
  for (std::size_t at = 12; at + 8 <= bytes.size(); at += 8 + u32(at + 4)) {
    if (bytes.compare(at, 4, "fmt ") == 0) {
      // Past the chunk's 8-byte header comes a 2-byte format tag, which puts the channel count at
      // 10 and the sample rate at 12.
      EXPECT_EQ(static_cast<unsigned char>(bytes[at + 10]), 2) << "stereo";
      EXPECT_EQ(u32(at + 12), 48000u);
    } else if (bytes.compare(at, 4, "data") == 0) {
      // A chunk that claims more than the file holds is read as far as the file goes.
      const std::size_t size = std::min<std::size_t>(u32(at + 4), bytes.size() - (at + 8));
      // An odd last byte is dropped here, and the copy is sized from the vector so that it stays
      // within both buffers.
      std::vector<std::int16_t> out(size / 2);
      std::memcpy(out.data(), bytes.data() + at + 8, out.size() * 2);
      return out;
    }
  }
  return {};
}

// Runs tests/scenarios/NAME.scn with its own flags and --audio-out; the mix, or empty.
std::vector<std::int16_t> mixOf(const std::string& name) {
  std::ifstream scn(kScenarios + "/" + name + ".scn");
  std::string first, flags;
  std::getline(scn, first);
  // The prefix is 9 characters long. What follows it goes into the command unquoted, so the shell
  // splits it into separate arguments.
  if (first.rfind("# flags: ", 0) == 0) flags = first.substr(9);
  std::string wav = ::testing::TempDir() + "/" + name + ".wav";
  std::string cmd = "cd '" + kScenarios + "' && '" + HIDEAWAY_BINARY + "' --script " + name +
                    ".scn " + flags + " --audio-out '" + wav + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  return readWav(wav);
}

// Two tick counts run side by side: ticks covers every line, so `keep` sees the script's own
// timeline, while run covers only the kept ones. With "tick 10" left out and a bare "tick" kept,
// `keep` is given 0 and then 10, and run ends at 1.
LinesMix mixOfLines(const std::string& name, const KeepLine& keep) {
  Options options;
  options.audioOut = ::testing::TempDir() + "/" + name + ".lines.wav";
  std::ostringstream out, err;
  Scenario scenario(realBook(), options, out, err);
  scenario.keepMix();
  std::ifstream in(kScenarios + "/" + name + ".scn");
  int ticks = 0, run = 0, number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::istringstream words(line);
    std::string verb, arg;
    words >> verb >> arg;
    const bool kept = keep(verb, arg, ticks);
    const int n = verb != "tick" ? 0 : arg.empty() ? 1 : std::atoi(arg.c_str());
    ticks += n;
    if (!kept) continue;
    run += n;
    EXPECT_EQ(scenario.runLine(number, line), 0) << name << " line " << number << ": " << err.str();
  }
  return {scenario.audio(), run};
}

// Levels of ticks first..last (1-based, inclusive) of the mix.
Levels ticks(const std::vector<std::int16_t>& mix, int first, int last) {
  // Ticks 3..4 start at frame 4000 and span 4000 frames; with two samples a frame, the mix must
  // hold at least 16000 samples.
  std::size_t from = std::size_t(first - 1) * kTick, frames = std::size_t(last - first + 1) * kTick;
  if ((from + frames) * 2 > mix.size()) {
    ADD_FAILURE() << "the mix ends before tick " << last;
    return {};
  }
  return summed(levels(mix.data() + from * 2, frames));
}

}  // namespace hideaway::test
