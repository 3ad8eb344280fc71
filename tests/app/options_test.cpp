// The reading options of the command line: --mode's three words and nothing else, --state's file.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/options.h"

namespace hideaway {
namespace {

// Runs parseOptions over a table of command lines, good and bad, and compares the result, the
// exact error text and the options read. Each row starts from fresh Options, so nothing carries
// over.
TEST(Options, ModeAndStateAreReadOrRefusedWithTheirWords) {
  struct Case {
    std::vector<std::string> args;
    // No value means --mode was not given, which must stay distinct from 0, the number for
    // "myself".
    std::optional<int> mode;
    std::string state;
    std::string error;  // empty when the line is good
  };
  const std::vector<Case> cases = {
      {{}, std::nullopt, "", ""},
      {{"--mode", "myself"}, 0, "", ""},
      {{"--mode", "to-me"}, 1, "", ""},
      {{"--mode", "auto"}, 2, "", ""},
      {{"--state", "/tmp/x/state", "--mode", "auto"}, 2, "/tmp/x/state", ""},
      {{"--mode", "Auto"}, std::nullopt, "", "--mode takes to-me, myself or auto, not 'Auto'"},
      {{"--mode", "1"}, std::nullopt, "", "--mode takes to-me, myself or auto, not '1'"},
      {{"--mode"}, std::nullopt, "", "--mode needs a value"},
      {{"--state"}, std::nullopt, "", "--state needs a value"},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv{const_cast<char*>("hideaway")};
    // These point into the row's own strings, which outlive the call; the casts are there because
    // argv is not const.
    for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    Options o;
    std::string error;
    const bool ok = parseOptions(int(argv.size()), argv.data(), o, error);
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0] + " " + c.args.back());
    EXPECT_EQ(ok, c.error.empty());
    EXPECT_EQ(error, c.error);
    // After a refusal only the error is checked, not what the options hold.
    if (!ok) continue;
    EXPECT_EQ(o.readMode, c.mode);
    EXPECT_EQ(o.stateFile, c.state);
  }
}

}  // namespace
}  // namespace hideaway
