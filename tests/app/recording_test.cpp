// Recordings of the window's input: each input's line reads back as the same call, the writer's
// file reads back as what was written, and a file that is not a recording stops with one line
// naming the file and the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/recording.h"
#include "app/script_syntax.h"
#include "support/file_text.h"

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

// Takes recordings through both directions: single calls to a line and back, a whole file through
// RecordingWriter and readRecording, and then paths and texts that must be refused. The round
// trips compare every field, and the refusals check the place named as well as the reason. Files
// go to the temporary folder with the process id in their names, so test programs running side by
// side do not overwrite each other's.
fs::path scratchFile(const std::string& name) {
  return fs::temp_directory_path() / ("hideaway-recording-" + std::to_string(::getpid()) + "-" + name);
}

// Fields a kind does not use are compared too, so a TouchEnd must read back with its point and key
// at their defaults.
bool same(const InputCall& a, const InputCall& b) {
  // Points compare exactly: a replay lands where the window's input did, to the bit.
  return a.kind == b.kind && a.id == b.id && a.at.x == b.at.x && a.at.y == b.at.y && a.key == b.key;
}

using Kind = InputCall::Kind;

TEST(Recording, EveryInputsLineReadsBackAsTheSameCall) {
  // A third and two sevenths have no exact decimal form, so they come back equal only if the line
  // carries enough digits, up to 17 for a double. 1048575 is the highest touch id allowed; the bad
  // files below show 1048576 refused.
  const std::vector<InputCall> calls = {
      {Kind::TouchBegin, 0, {512, 384}},
      {Kind::TouchBegin, 3, {1.0 / 3, -2.0 / 7}},  // points a window's mapping makes
      {Kind::TouchMove, 1, {-0.1, 1e-7}},
      {Kind::TouchMove, 1048575, {123456.789012345, -987654.321}},
      {Kind::TouchEnd, 2},
      {Kind::Key, 0, {}, Key::Back},
      {Kind::Key, 0, {}, Key::Other},
      {Kind::Key, 0, {}, Key::Left},
      {Kind::Key, 0, {}, Key::Right},
      {Kind::Key, 0, {}, Key::Space},
      {Kind::Key, 0, {}, Key::M},
      {Kind::Activate},
      {Kind::Deactivate},
  };
  for (const InputCall& c : calls) {
    const std::string line = inputLine(c);
    SCOPED_TRACE(line);
    InputCall back;
    std::string why;
    ASSERT_TRUE(parseInputLine(scriptWords(line), back, why)) << why;
    EXPECT_TRUE(same(back, c));
  }
}

TEST(Recording, TheWritersFileReadsBackAsItsInputsAndItsTicks) {
  const fs::path file = scratchFile("written.scn");
  DeviceInfo device;
  device.screen = {1136, 640};
  device.fullScreen = {1136, 640};
  device.arch = "ARM";
  // Ticks never go down, and several inputs may share one; they must come back in the order
  // written. The long gap is 2,500,123 - 120 = 2,500,003 ticks, so the writer has to split it over
  // several lines.
  const std::vector<TimedInput> inputs = {
      {0, {Kind::Deactivate}},
      {0, {Kind::Activate}},
      {120, {Kind::TouchBegin, 0, {900.5, 300.25}}},
      {120, {Kind::TouchMove, 0, {880, 301}}},
      // A gap longer than one "tick N" line may hold.
      {2'500'123, {Kind::TouchEnd, 0}},
      {2'500'130, {Kind::Key, 0, {}, Key::Back}},
  };
  {
    // The inner block ends the writer's life before the file is read back.
    RecordingWriter w;
    std::string why;
    ASSERT_TRUE(w.open(file.string(), device, {{"stop", 7}, {"readMode", 2}}, why)) << why;
    for (const TimedInput& t : inputs) ASSERT_TRUE(w.write(t.tick, t.call));
    // Written as they come: the file holds every input before it is closed.
    EXPECT_NE(fileText(file).find("key back"), std::string::npos);
    // The run goes on 70 ticks past the last input at 2,500,130. Those ticks must be in the file
    // as well, or the recording would read back as shorter than the run.
    w.finish(2'500'200);
  }
  Recording r;
  std::string why;
  ASSERT_TRUE(readRecording(file.string(), r, why)) << why;
  EXPECT_EQ(r.device.screen.width, 1136);
  EXPECT_EQ(r.device.fullScreen.height, 640);
  EXPECT_EQ(r.device.arch, "ARM");
  EXPECT_EQ(r.ticks, 2'500'200);
  // Given to the writer with "stop" first and expected with "readMode" first: the order of the
  // names need not survive.
  EXPECT_EQ(r.memory, (StartMemory{{"readMode", 2}, {"stop", 7}}));
  ASSERT_EQ(r.inputs.size(), inputs.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    EXPECT_EQ(r.inputs[i].tick, inputs[i].tick) << i;
    EXPECT_TRUE(same(r.inputs[i].call, inputs[i].call)) << i;
  }
  fs::remove(file);
}

TEST(Recording, AWriterThatCannotWriteSaysWhyAtOnce) {
  struct Case { std::string path; std::string arch; std::string piece; };
  // The second path can be written to, so only the arch is at fault: the header line holds it as a
  // single word.
  for (const Case& c : std::vector<Case>{
           {"/nonexistent-folder/x.scn", "x86_64", "--record /nonexistent-folder/x.scn: "},
           {scratchFile("arch.scn").string(), "two words", "is not one word"},
       }) {
    DeviceInfo device;
    device.arch = c.arch;
    RecordingWriter w;
    std::string why;
    EXPECT_FALSE(w.open(c.path, device, {}, why)) << c.path;
    EXPECT_NE(why.find(c.piece), std::string::npos) << why;
  }
}

TEST(Recording, AFileThatIsNotARecordingStopsAtItsLine) {
  const std::string header = "# hideaway recording: screen 1024x768 fullscreen 1024x768 arch x86_64\n";
  std::string manyTicks = header;
  for (int i = 0; i < 101; ++i) manyTicks += "tick 1000000\n";
  struct Case { std::string text; int line; std::string piece; };
  const std::vector<Case> cases = {
      {"", 0, "empty"},
      {"tick 3\n", 1, "a recording starts with"},
      {"# hideaway recording: screen 1024x768\n", 1, "a recording starts with"},
      {"# hideaway recording: screen 0x768 fullscreen 1024x768 arch x86_64\n", 1, "a recording starts with"},
      // What a scenario may do and a recording may not: write files, read the book, expect.
      {header + "shot /tmp/anywhere.png\n", 2, "a recording holds only ticks and inputs"},
      {header + "tick 2\ndump root:x\n", 3, "unknown input 'dump'"},
      {header + "press forward.butt\n", 2, "unknown input 'press'"},
      {header + "touch begin 0 forward.butt\n", 2, "expected: touch begin ID X Y"},
      {header + "touch move 0 1e10 0\n", 2, "touch move takes X Y from -1e9 to 1e9"},
      {header + "touch end 1048576\n", 2, "touch point id must be a whole number"},
      {header + "key sideways\n", 2, "not one of the key kinds"},
      {header + "tick -1\n", 2, "tick takes a count"},
      {header + "tick 2.5\n", 2, "tick takes a count"},
      {header + "tick\n", 2, "expected: tick N"},
      {header + "tick 1 until forward\n", 2, "expected: tick N"},
      {header + "touch end 0\x01\n", 2, "control character"},
      {header + "# memory stop\n", 2, "expected: # memory NAME VALUE"},
      {header + "# memory stop 2.5\n", 2, "a whole number"},
      {header + "tick 1\n# memory stop 2\n", 3, "comes before the first tick"},
      {manyTicks, 102, "longer than a recording may be"},
  };
  const fs::path file = scratchFile("bad.scn");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // read. Opening it again empties the file of the previous case, and binary mode keeps each
    // byte as given.
    std::ofstream(file, std::ios::binary) << c.text;
    Recording r;
    std::string why;
    EXPECT_FALSE(readRecording(file.string(), r, why));
    const std::string head = file.string() + ": " + (c.line ? "line " + std::to_string(c.line) + ": " : "");
    // Finding the text at position 0 means the message starts with it.
    EXPECT_EQ(why.rfind(head, 0), 0u) << why;
    EXPECT_NE(why.find(c.piece), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
  }
  fs::remove(file);
  Recording r;
  std::string why;
  // A folder is there to be found but holds no text to read, so it needs a message of its own.
  EXPECT_FALSE(readRecording(fs::temp_directory_path().string(), r, why));
  EXPECT_NE(why.find("a folder, not a recording"), std::string::npos) << why;
}

}  // namespace
}  // namespace hideaway::test
