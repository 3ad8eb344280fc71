#pragma once
// "Did you mean ...?": the known name nearest a wrong one, by edit distance, for the hints of
// content problems (a renamed child, a mistyped key, a missing picture).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hideaway {

// Edits (insert, delete, replace, swap two neighbours) that turn `a` into `b`.
int editDistance(std::string_view a, std::string_view b);

// The known name nearest `wrong`, close enough to be a slip (at most a third of its letters
// changed, and at least one letter kept), the first in `known`'s order of the nearest; empty
// when none is.
std::string nearestName(std::string_view wrong, const std::vector<std::string>& known);

// "did you mean `NAME`?" with the nearest name, or empty.
std::string didYouMean(std::string_view wrong, const std::vector<std::string>& known);

// The hint for a file RELATIVE ("sounds/dor.ogg") that the content folder DIR lacks: the
// nearest file of the same folder with the same ending, as the content would write it
// ("did you mean `sounds/door.ogg`?"), or empty. Looks only inside DIR, and at no more than a
// few thousand names.
std::string nearestFileHint(const std::filesystem::path& dir, const std::string& relative);

// The same for a picture NAME that content/pictures/ lacks: "did you mean `stairs`?".
std::string nearestPictureHint(const std::filesystem::path& dir, const std::string& name);

}  // namespace hideaway
