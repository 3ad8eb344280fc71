#pragma once
// Paths and properties as the scenario runner names them:
//   cam1.cam2.door      instance names from the root joined by dots ("root" is the root)
//   #stairsnest_289.x   a path may start at the one live instance of a class
//   a.^.b               "^" is the parent
//   PATH:PROP           a property (frame, x, label, ...) or a behaviour field

#include <string>
#include <variant>

#include "runtime/runtime.h"

namespace hideaway {

using Value = std::variant<double, bool, std::string>;

// Resolves PATH; on failure returns a null ref and says why in `error`.
ClipRef resolvePath(Stage& stage, const std::string& path, std::string& error);

// Reads PROP of PATH ("global" names the global sound transform, and global:ticks the ticks run
// so far). False with `error` set when the path or the property is unknown.
bool readProperty(Stage& stage, const std::string& path, const std::string& prop, Value& out,
                  std::string& error);

// Numbers with up to 6 decimals and no trailing zeros; booleans as true/false.
std::string formatValue(const Value& v);
std::string formatNumber(double v);

// A one-line summary of a clip, for "dump PATH" without a property.
std::string describeClip(ClipRef clip);

}  // namespace hideaway
