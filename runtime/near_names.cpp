/*
 * Scores known names against a wrong one by edit distance and words the closest as a question. The
 * two file hints first list the stems in a folder, then go through the same nearest-name search,
 * so one threshold governs them all. An unreadable folder, an over-long name or no close match
 * simply gives an empty string.
 */
#include "runtime/near_names.h"

#include <algorithm>

#include "runtime/limits.h"

namespace hideaway {

namespace fs = std::filesystem;

int editDistance(std::string_view a, std::string_view b) {
  // Rows of the optimal-string-alignment table, three kept for the swap of neighbours.
  std::vector<int> before(b.size() + 1), prev(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = int(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = int(i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({prev[j] + 1, row[j - 1] + 1, prev[j - 1] + cost});
      // A swap builds on the row two back: for "ab" against "ba", before[0] + 1 = 1 beats the 2
      // found above.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        row[j] = std::min(row[j], before[j - 2] + 1);
    }
    // Rotates the buffers without copying; the finished row ends in prev, which also holds the
    // answer when `a` is empty.
    before.swap(prev);
    prev.swap(row);
  }
  return prev[b.size()];
}

std::string nearestName(std::string_view wrong, const std::vector<std::string>& known) {
  // Long names from outside are no slip of the finger; the table would be their square.
  if (wrong.empty() || wrong.size() > limits::kMaxNameBytes) return {};
  const int allowed = std::max<int>(1, int(wrong.size()) / 3);
  std::string best;
  // Starting one above the limit lets the strict test below both enforce it and keep the earlier
  // of equals.
  int bestDistance = allowed + 1;
  for (const std::string& k : known) {
    if (k == wrong || k.size() > limits::kMaxNameBytes) continue;
    int d = editDistance(wrong, k);
    if (d < bestDistance && d < int(std::max(wrong.size(), k.size()))) {
      best = k;
      bestDistance = d;
    }
  }
  return best;
}

std::string didYouMean(std::string_view wrong, const std::vector<std::string>& known) {
  std::string near = nearestName(wrong, known);
  return near.empty() ? std::string() : "did you mean `" + near + "`?";
}

namespace {
// The names (without ending) of the files ending in ENDING in DIR/FOLDER, sorted.
std::vector<std::string> stemsIn(const fs::path& dir, const fs::path& folder,
                                 const std::string& ending) {
  std::vector<std::string> known;
  std::error_code ec;
  fs::directory_iterator it(dir / folder, ec), end;
  for (int seen = 0; !ec && it != end && seen < 5000; it.increment(ec), ++seen) {
    const fs::path name = it->path().filename();
    if (name.extension().string() == ending) known.push_back(name.stem().string());
  }
  // Directory order is unspecified, so sorting keeps ties from depending on it.
  std::sort(known.begin(), known.end());
  return known;
}
}  // namespace

std::string nearestFileHint(const fs::path& dir, const std::string& relative) {
  fs::path rel(relative);
  // An absolute path would replace `dir` when joined, and ".." could climb out of it.
  if (relative.empty() || relative.size() > limits::kMaxPathBytes || rel.is_absolute()) return {};
  for (const fs::path& part : rel)
    if (part == "..") return {};
  const fs::path folder = rel.parent_path();
  const std::string ending = rel.extension().string();
  std::string near = nearestName(rel.stem().string(), stemsIn(dir, folder, ending));
  return near.empty() ? std::string()
                      : "did you mean `" + (folder / (near + ending)).generic_string() + "`?";
}

std::string nearestPictureHint(const fs::path& dir, const std::string& name) {
  return didYouMean(name, stemsIn(dir, "pictures", ".svg"));
}

}  // namespace hideaway
