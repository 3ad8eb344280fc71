/*
 * Turns a nest's "behaviour" object into a Schedule, checking values as they are read.
 * readSchedule() settles voice, open and close between the nest and its schedule, then rows()
 * works down through frames() and action() to the small parsers for clips, quiets and levels. The
 * code counts on fail() not returning: after a fault it carries on as if the value were good.
 * done() is called on each step, row and schedule object after its known keys have been read.
 */
#include "reveal/schedule_reader.h"

#include <charconv>
#include <limits>
#include <sstream>

#include "reveal/schedule.h"
#include "runtime/kind_params.h"
#include "runtime/limits.h"

namespace hideaway {

namespace {

using Written = KindParams::Written;

struct ActionName {
  const char* name;
  Action::Kind kind;
};
// action() matches keys against this table and actionList() quotes it in messages, so a new action
// needs an entry here as well as a case in action()'s switch.
constexpr ActionName kActions[] = {
    {"reset", Action::Kind::Reset},         {"hush", Action::Kind::Hush},
    {"volume", Action::Kind::Volume},       {"openStart", Action::Kind::OpenStart},
    {"closeStart", Action::Kind::CloseStart}, {"talkStart", Action::Kind::TalkStart},
    {"ambient", Action::Kind::Ambient},     {"act", Action::Kind::Act},
    {"follow", Action::Kind::Follow},
};

std::string actionList() {
  std::string all;
  for (const ActionName& a : kActions) all += (all.empty() ? "" : ", ") + std::string(a.name);
  return all;
}

const char* const kClipForms =
    "(a clip is PATH below the nest, beside:PATH below its parent or bank:NAME in the sound bank)";

// "monster.mouth", "beside:bedmonster.monster.face.mouth", "bank:bedmonster".
ClipAt clipAt(KindParams& p, const std::string& key, const std::string& written) {
  // Splits at the first colon: "bank:bedmonster" gives prefix "bank" and path "bedmonster". Any
  // later colon stays in the path.
  const std::size_t colon = written.find(':');
  if (colon == std::string::npos) return {ClipAt::From::Nest, written};
  const std::string prefix = written.substr(0, colon), path = written.substr(colon + 1);
  ClipAt at;
  if (prefix == "beside")
    at.from = ClipAt::From::Beside;
  else if (prefix == "bank")
    at.from = ClipAt::From::Bank;
  else
    p.fail(key, "\"" + written + "\" has an unknown prefix \"" + prefix + ":\" " + kClipForms);
  if (path.empty()) p.fail(key, "\"" + written + "\" names no clip after \"" + prefix + ":\"");
  at.path = path;
  return at;
}

ClipAt clipAt(KindParams& p, const char* key) { return clipAt(p, key, p.textRequired(key)); }

// "rest CLIP" or "halt CLIP".
Quiet quiet(KindParams& p, const std::string& key, const std::string& written) {
  const std::size_t space = written.find(' ');
  const std::string how = written.substr(0, space);
  Quiet q;
  if (how == "rest")
    q.how = Quiet::How::Rest;
  else if (how == "halt")
    q.how = Quiet::How::Halt;
  else
    p.fail(key, "\"" + written + "\" must be \"rest CLIP\" (to frame 1 and stop) or \"halt CLIP\" "
                "(stop on the frame it shows)");
  // Skips a run of spaces, so in "rest  monster" the clip starts at index 6. A bare "rest" has no
  // space: `how` is then the whole text, passes the test above and is refused here for its missing
  // clip.
  const std::size_t clip = written.find_first_not_of(' ', space);
  if (space == std::string::npos || clip == std::string::npos)
    p.fail(key, "\"" + written + "\" names no clip after \"" + how + "\"");
  q.clip = clipAt(p, key, written.substr(clip));
  return q;
}

std::vector<Quiet> quietList(KindParams& p, const char* key) {
  const std::vector<std::string> written = p.names(key);
  if (written.empty()) p.fail(key, "must list the clips it quiets");
  std::vector<Quiet> out;
  // The index becomes part of the key, so a fault points at its item, as in "hush[1]".
  for (std::size_t i = 0; i < written.size(); ++i)
    out.push_back(quiet(p, std::string(key) + "[" + std::to_string(i) + "]", written[i]));
  return out;
}

// A whole number that fills `digits`, from `lo`.
bool wholeOf(std::string_view digits, int lo, int& out) {
  const char* end = digits.data() + digits.size();
  auto [at, ec] = std::from_chars(digits.data(), end, out);
  // from_chars stops at the first character that is no digit without reporting an error, so `at ==
  // end` is what refuses "12x". The minus test is needed for "-0", which parses as 0 and would
  // pass a lower limit of 0.
  return ec == std::errc() && at == end && !digits.empty() && digits[0] != '-' && out >= lo &&
         out <= limits::kMaxFrames;
}

// "f/D" or "(f-A)/D", spaces anywhere.
bool perFrame(std::string written, Level& level) {
  // Must come before the view is taken, because the view points into this string.
  std::erase(written, ' ');
  std::string_view s = written;
  if (s.starts_with("f/")) return wholeOf(s.substr(2), 1, level.divisor);
  // In "(f-3)/20" the ")/" is at index 4, so the offset is the one character from index 3 and the
  // divisor starts at index 6.
  const std::size_t close = s.find(")/");
  if (!s.starts_with("(f-") || close == std::string_view::npos) return false;
  return wholeOf(s.substr(3, close - 3), 0, level.offset) &&
         wholeOf(s.substr(close + 2), 1, level.divisor);
}

Level level(KindParams& p, const char* key) {
  const char* const forms =
      "must be a level: a number from 0 to 1, \"f/D\" or \"(f-A)/D\" (f the frame entered, "
      "whole D from 1, whole A from 0)";
  Level l;
  if (p.written(key) == Written::Number) {
    // Asks for the widest range so that a number such as 1.5 reaches the check below, whose
    // message lists the forms a level can take.
    l.constant = p.real(key, 0, -std::numeric_limits<double>::max(),
                        std::numeric_limits<double>::max());
    // Written as a negated range test so that NaN fails it too.
    if (!(l.constant >= 0 && l.constant <= 1)) {
      std::ostringstream shown;
      shown << l.constant;
      p.fail(key, std::string(forms) + ", not " + shown.str());
    }
    return l;
  }
  if (p.written(key) != Written::Text) p.fail(key, forms);
  const std::string written = p.text(key, "");
  if (!perFrame(written, l)) p.fail(key, std::string(forms) + ", not \"" + written + "\"");
  return l;
}

// One step of a row: the object of one action's name ("openStart" written bare reads as
// {"openStart": true}).
Action action(KindParams& p) {
  const ActionName* found = nullptr;
  const std::vector<std::string> keys = p.keys();
  // Goes through all keys instead of stopping at the first match, so two actions in one object are
  // refused. A key that is no action, such as "leader", passes here and is left to the case that
  // reads it or to done().
  for (const std::string& key : keys)
    for (const ActionName& a : kActions)
      if (key == a.name) {
        if (found)
          p.fail(key, std::string("is a second action beside \"") + found->name +
                          "\": each action is an item of \"do\"");
        found = &a;
      }
  if (!found)
    p.fail(keys.empty() ? "" : keys.front(),
           (keys.empty() ? "is an empty step" : "is not an action") + std::string(" (the actions: ") +
               actionList() + ")");
  const char* key = found->name;
  Action a{.kind = found->kind};
  switch (a.kind) {
    case Action::Kind::Reset:
      // Written bare, the reset arrives as a flag and `quiet` stays empty; any other form is read
      // as a list. An explicit false is refused, since it would name an action and switch it off
      // at once.
      if (p.written(key) != Written::Flag) a.quiet = quietList(p, key);
      else if (!p.flag(key, false)) p.fail(key, "must be written bare or list its extra resets");
      break;
    case Action::Kind::Hush: a.quiet = quietList(p, key); break;
    case Action::Kind::Volume:
    case Action::Kind::Ambient: a.level = level(p, key); break;
    case Action::Kind::OpenStart:
    case Action::Kind::CloseStart:
      if (p.written(key) != Written::Flag || !p.flag(key, false))
        p.fail(key, "takes nothing: write it bare, \"" + std::string(key) + "\"");
      break;
    case Action::Kind::TalkStart:
    case Action::Kind::Act: a.clip = clipAt(p, key); break;
    case Action::Kind::Follow:
      a.clip = clipAt(p, key);
      a.leader = clipAt(p, "leader");
      break;
  }
  p.done();
  return a;
}

// "frames": [FROM, TO] or FRAME.
void frames(KindParams& row, Row& r) {
  const char* key = "frames";
  if (row.written(key) == Written::Number) {
    r.from = r.to = row.whole(key, 1, 1, limits::kMaxFrames);
    return;
  }
  if (row.written(key) != Written::List) row.fail(key, "must be [FROM, TO] or one frame");
  const std::vector<int> span = row.wholes(key, 1, limits::kMaxFrames);
  if (span.empty() || span.size() > 2) row.fail(key, "must be [FROM, TO] or one frame");
  // With one item, front() and back() are the same element, so [7] means the same as 7.
  r.from = span.front();
  r.to = span.back();
  if (r.to < r.from)
    row.fail(key, "[" + std::to_string(r.from) + ", " + std::to_string(r.to) + "] ends before it starts");
}

std::vector<Row> rows(KindParams& s) {
  std::vector<KindParams> written = s.objects("rows");
  if (written.empty()) s.fail("rows", "must list at least one row");
  std::vector<Row> out;
  for (KindParams& row : written) {
    Row r;
    frames(row, r);
    // Comparing with the row above is enough, because accepted rows already ascend. After [3, 5],
    // a row from 5 is refused, while one from 8 is accepted and leaves frames 6 and 7 without
    // actions.
    if (!out.empty() && r.from <= out.back().to)
      row.fail("frames", "from " + std::to_string(r.from) + " starts before the row above ends (on " +
                             std::to_string(out.back().to) +
                             "): rows run in frame order and none overlaps another");
    for (KindParams& step : row.namesOrObjects("do")) r.actions.push_back(action(step));
    if (r.actions.empty()) row.fail("do", "must list the row's actions");
    row.done();
    out.push_back(std::move(r));
  }
  return out;
}

// The nest's own value of `key` in place of the schedule's; one of them must write it.
std::string either(KindParams& nest, KindParams& s, const char* key, const char* what) {
  // The schedule's value is read even when the nest has its own, so the key has been asked for
  // before s.done() in both cases. Empty text counts as missing.
  const std::string own = nest.text(key, s.text(key, ""));
  if (own.empty()) s.fail(key, std::string("is missing: ") + what);
  return own;
}

}  // namespace

Schedule readSchedule(KindParams& nest) {
  KindParams s = nest.objectOrShared("schedule");
  Schedule out;
  const std::string voice =
      either(nest, s, "voice", "the clip whose volume the schedule sets (its voice target)");
  // Hands clipAt() the object that wrote the voice, so a malformed clip is reported against the
  // right one.
  out.voice = clipAt(nest.has("voice") ? nest : s, "voice", voice);
  out.open = either(nest, s, "open", "the open sound, a child of the sound bank");
  out.close = either(nest, s, "close", "the close sound, a child of the sound bank");
  out.rows = rows(s);
  s.done();
  return out;
}

}  // namespace hideaway
