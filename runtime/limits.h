#pragma once
// Every bound on what comes from outside: content files, media, the command line and scripts.
// Content past a bound is refused with a ContentError naming it; docs/content.md lists these.

#include <cstddef>
#include <cstdint>

namespace hideaway::limits {

// Content files.
inline constexpr std::size_t kMaxNameBytes = 255;          // one file name, picture or path part
inline constexpr std::size_t kMaxPathBytes = 1024;         // a whole include or sound path
inline constexpr std::uintmax_t kMaxJsonBytes = 16u << 20; // one content file
inline constexpr int kMaxJsonDepth = 64;                   // arrays and objects inside each other
inline constexpr int kMaxIncludeDepth = 16;                // files including files
inline constexpr int kMaxClipDepth = 64;                   // classes placed inside each other
inline constexpr long kMaxClips = 100'000;  // nodes of the root's tree, every placement counted

// Timelines.
inline constexpr int kMaxFrames = 1'000'000;  // frames of one class
inline constexpr int kMinFps = 1, kMaxFps = 120;

// Stage, screen and window sides, in design units or pixels.
inline constexpr double kMinStageSide = 128, kMaxStageSide = 8192;
inline constexpr double kMaxScreenSide = 8192;  // --screen, --fullscreen, --window

// Geometry of placements.
inline constexpr double kMaxCoordinate = 1e6;  // |x|, |y|, box and hit sizes
inline constexpr double kMaxScale = 1000;      // |scale|, |scaleX|, |scaleY|
inline constexpr double kMaxRotation = 36000;  // |rotation| in degrees
inline constexpr double kMaxSkew = 89;         // |skewX| in degrees: its tangent grows without end

// Text.
inline constexpr double kMaxTextSize = 512;      // font size in design units
inline constexpr double kMaxTextWidth = 8192;    // wrap width and box height
inline constexpr int kMaxFontPixels = 2048;      // a font opened for drawing, in pixels

// Pictures.
inline constexpr std::uintmax_t kMaxPictureBytes = 4u << 20;
inline constexpr double kMaxPictureSide = 8192;               // intrinsic width or height
inline constexpr double kMaxPicturePixels = 4096.0 * 4096.0;  // intrinsic width times height
// A raster larger than this (a picture at a big scale) is not drawn: 128 MB of pixels.
inline constexpr double kMaxBitmapPixels = 32.0 * 1024 * 1024;

// Inside a picture (runtime/picture_check.h): what the book's art needs, with room to spare.
inline constexpr int kMaxPictureDepth = 32;         // elements inside each other
inline constexpr long kMaxPictureElements = 20'000; // drawn, each use, clip path and mask counted
inline constexpr double kMaxPictureNumber = 1e6;    // |any coordinate, length or offset|
inline constexpr double kMaxPictureScale = 1e4;     // transforms and viewBox, all multiplied
inline constexpr double kMaxPictureFontSize = 1000; // a font in the picture's own pixels
inline constexpr int kMaxGradientStops = 64;        // stops of one gradient
inline constexpr int kMaxFilterPrimitives = 16;     // steps of one filter
inline constexpr int kMaxFilterPasses = 64;         // filter steps run to draw the picture once
inline constexpr double kMaxBlurDeviation = 100;    // feGaussianBlur stdDeviation
inline constexpr int kMaxTurbulenceOctaves = 8;     // feTurbulence numOctaves
inline constexpr double kMinDashPattern = 1;        // the sum of a stroke-dasharray, if any
// Embedded images (data: PNG or JPEG only), by the size their headers declare, all together.
inline constexpr double kMaxEmbeddedPixels = 4096.0 * 4096.0;

// Sounds.
inline constexpr std::uintmax_t kMaxSoundBytes = 32u << 20;
inline constexpr std::int64_t kMaxSoundFrames = 48000LL * 600;  // ten minutes at 48 kHz

// The runner and the event script.
inline constexpr long kMaxTicksPerCommand = 1'000'000;  // "tick N", "wait N": 11.5 hours at 24 fps
inline constexpr std::size_t kMaxScriptLineBytes = 64 * 1024;  // one line of a script
inline constexpr std::size_t kMaxQuotedBytes = 60;  // a word or line as a message quotes it

}  // namespace hideaway::limits
