#pragma once
// Every key a content file may write, by the object it is written in: the one list to extend
// when the loader learns a key. A key not listed is taken for a typo (a child's "x" written
// "zz_x" would otherwise load and leave the clip at 0): a warning naming the file, the symbol
// and the key, or an error when HIDEAWAY_STRICT_CONTENT=1 (the tests run so). docs/content.md.

#include <string_view>

namespace hideaway::content_keys {

// "writtenBy": the tool that writes the file whole. "shared": named parameter objects that
// behaviours refer to by name, checked by the kinds that read them. "$schema": the file's JSON
// Schema, for an editor (schema/), not read further.
inline constexpr std::string_view kBook[] = {"stage",     "root",   "include", "symbols",
                                             "writtenBy", "shared", "$schema"};
inline constexpr std::string_view kIncluded[] = {"include", "symbols", "writtenBy", "shared",
                                                 "$schema"};
inline constexpr std::string_view kStage[] = {"width", "height", "fps"};
// "behaviour": its kind and parameters, whose keys the kind itself checks (runtime/kind_params.h).
inline constexpr std::string_view kSymbol[] = {"frames", "labels", "button",  "hit",
                                               "children", "sounds", "behaviour"};
// The keys every kind's "behaviour" object may hold besides its own: "kind"; "needs", what
// others reach in the clip; "onStop", the clip's rules for the page stops' news.
inline constexpr std::string_view kEveryKind[] = {"kind", "needs", "onStop"};
inline constexpr std::string_view kChild[] = {
    "name",  "clip",   "picture", "text",     "box",   "colour", "span",  "x",   "y",
    "scale", "scaleX", "scaleY",  "rotation", "alpha", "skewX",  "tween", "keys"};
inline constexpr std::string_view kText[] = {"words",  "size",      "width",     "height",
                                             "lit",    "colour",    "litColour", "markColour"};
inline constexpr std::string_view kSound[] = {"file", "span", "loop"};
inline constexpr std::string_view kKey[] = {"frame",    "x",     "y",     "scale", "scaleX", "scaleY",
                                            "rotation", "alpha", "skewX", "tween"};

}  // namespace hideaway::content_keys
