#pragma once
// An SVG's intrinsic size read from its root element alone, with no renderer: how the web build
// measures pictures (the browser draws them). It agrees with librsvg on the book's pictures.

#include <string>

#include "runtime/geometry.h"

namespace hideaway {

// The root <svg>'s width and height in pixels (plain numbers or "px"). False, with `error`
// saying why, when the text is no SVG document, ends before its closing tag, or has no size in
// pixels.
bool readSvgSize(const std::string& svg, Size& size, std::string& error);

}  // namespace hideaway
