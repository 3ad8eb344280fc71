#include "app/check_command.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <ostream>
#include <span>
#include <string_view>

#include "book/check_book.h"
#include "book/open_book.h"
#include "runtime/content_keys.h"
#include "runtime/kind_params.h"

namespace hideaway {

namespace {

using nlohmann::json;

std::string counted(int n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

bool strictContent() {
  const char* strict = std::getenv("HIDEAWAY_STRICT_CONTENT");
  return strict && std::string_view(strict) == "1";
}

json keysOf(std::span<const std::string_view> keys) {
  json out = json::array();
  for (std::string_view k : keys) out.push_back(std::string(k));
  return out;
}

// What the loader reads by object, and what each kind reads, by place and how: from the
// book in the folder (every kind its content uses, with its real parameters) and from each
// kind bound with no parameters (the keys it asks for before it finds one missing).
json listKeys(const Options& options) {
  namespace keys = content_keys;
  json content = {{"book", keysOf(keys::kBook)},     {"included", keysOf(keys::kIncluded)},
                  {"stage", keysOf(keys::kStage)},   {"symbol", keysOf(keys::kSymbol)},
                  {"child", keysOf(keys::kChild)},   {"text", keysOf(keys::kText)},
                  {"sound", keysOf(keys::kSound)},   {"key", keysOf(keys::kKey)}};
  // kind -> place inside it ("" the behaviour object) -> key -> {"how": [...], "choices": [...]}
  json kinds = json::object();
  const Registry& registry = bookRegistry();
  for (const std::string& name : registry.kindNames()) kinds[name][""] = json::object();
  KindParams::listenForKeys([&](const KindParams::KeyRead& read) {
    std::size_t dot = read.place.find('.');
    std::string kind = read.place.substr(0, dot);
    std::string inner = dot == std::string::npos ? "" : read.place.substr(dot + 1);
    if (!kinds.contains(kind)) return;
    // A kind may read one key more than one way (a name or an object): every way is listed.
    json& key = kinds[kind][inner][read.key];
    if (!key.contains("how")) key["how"] = json::array();
    if (std::find(key["how"].begin(), key["how"].end(), read.how) == key["how"].end())
      key["how"].push_back(read.how);
    if (read.choices) key["choices"] = *read.choices;
  });
  checkBook(options.content, options.contentShown);
  for (const std::string& name : registry.kindNames()) {
    KindParams bare(json{{"kind", name}}, "(listing the keys of \"" + name + "\")");
    try {
      (*registry.kind(name))(bare);
    } catch (const std::exception&) {
      // A key it needs is missing: what it asked for until then is listed.
    }
  }
  KindParams::listenForKeys(nullptr);
  return {{"content", content}, {"kinds", kinds}, {"everyKind", keysOf(keys::kEveryKind)}};
}

}  // namespace

int runCheck(const Options& options, std::ostream& out) {
  if (options.listKeys) {
    out << listKeys(options).dump(2) << "\n";
    return 0;
  }
  int errors = 0, warnings = 0;
  for (const ContentProblem& p : checkBook(options.content, options.contentShown)) {
    out << problemLine(p) << "\n";
    (p.severity == ContentProblem::Severity::Error ? errors : warnings) += 1;
  }
  out << options.contentShown << ": " << counted(errors, "error") << ", "
      << counted(warnings, "warning") << "\n";
  return errors > 0 || (warnings > 0 && strictContent()) ? 2 : 0;
}

}  // namespace hideaway
