#include "runtime/media.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <array>
#include <cmath>

#include "runtime/drawing_stop.h"
#include "runtime/limits.h"

namespace hideaway {

namespace {
RsvgHandle* openSvg(const std::string& svg, std::string& error) {
  GError* err = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(
      reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
  if (!handle) {
    error = err ? err->message : "unreadable SVG";
    // librsvg ends its XML messages with a line break; a content error is one line.
    while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
    if (err) g_error_free(err);
  }
  return handle;
}
// Cairo's pixels are premultiplied; bitmaps keep straight alpha. One multiply per channel by
// a fixed-point reciprocal of alpha, instead of a division.
void unpremultiply(Bitmap& b) {
  static const auto reciprocal = [] {
    std::array<std::uint32_t, 256> r{};
    for (std::uint32_t a = 1; a < 256; ++a) r[a] = (255u * 65536u + a / 2) / a;
    return r;
  }();
  for (std::uint32_t& p : b.pixels) {
    std::uint32_t a = p >> 24;
    if (a == 0 || a == 255) continue;
    std::uint32_t k = reciprocal[a];
    auto un = [k](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * k + 32768) >> 16); };
    p = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
  }
}

}  // namespace

bool measureSvg(const std::string& svg, Size& size, std::string& error) {
  RsvgHandle* handle = openSvg(svg, error);
  if (!handle) return false;
  gdouble w = 0, h = 0;
  bool ok = rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h);
  g_object_unref(handle);
  if (!ok || !(w > 0 && h > 0) || !std::isfinite(w) || !std::isfinite(h)) {
    error = "the SVG has no width and height in pixels";
    return false;
  }
  size = {w, h};
  return true;
}

BitmapPtr Rasteriser::draw(const Picture& picture, double scale) {
  double wide = std::ceil(picture.size.width * scale), high = std::ceil(picture.size.height * scale);
  bool fits = wide * high <= limits::kMaxBitmapPixels;
  BitmapPtr b = draw(picture, Affine{scale, 0, 0, scale, 0, 0}, fits ? std::max(1, int(wide)) : 0,
                     fits ? std::max(1, int(high)) : 0);
  if (b->source) const_cast<Bitmap&>(*b).scale = scale;
  return b;
}

BitmapPtr Rasteriser::draw(const Picture& picture, const Affine& m, int width, int height) {
  ++draws_;
  auto bitmap = std::make_shared<Bitmap>();
  // Past the limit (or at a size that is no number) the picture is not drawn at all; nor is
  // one whose text would need a font past the limit at this magnification.
  // Once drawing is abandoned (the window closing) nothing more is drawn.
  double stretch = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
  if (!(width > 0 && height > 0 && double(width) * height <= limits::kMaxBitmapPixels) ||
      !(picture.facts.fontPixels * stretch <= limits::kMaxFontPixels) || drawingAbandoned()) {
    bitmap->width = bitmap->height = 1;
    bitmap->pixels.assign(1, 0u);
    return bitmap;
  }
  bitmap->width = width;
  bitmap->height = height;
  bitmap->source = &picture;
  if (measureOnly_) return bitmap;
  bitmap->pixels.assign(static_cast<std::size_t>(width) * height, 0u);
  DrawInProgress counted;
  slowDrawForTests(picture);

  std::string error;
  RsvgHandle* handle = openSvg(picture.svg, error);
  if (!handle) return bitmap;
  // Cairo paints straight into our pixels; its ARGB32 words are premultiplied.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(bitmap->pixels.data()), CAIRO_FORMAT_ARGB32, width, height,
      width * 4);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{m.tx, m.ty, picture.size.width * m.a, picture.size.height * m.d};
  if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) {
    // Upright pictures are laid out at their size in pixels (the finest outlines); others
    // under the whole matrix.
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &matrix);
    viewport = {0, 0, picture.size.width, picture.size.height};
  }
  GError* err = nullptr;
  rsvg_handle_render_document(handle, cr, &viewport, &err);
  if (err) g_error_free(err);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  g_object_unref(handle);

  unpremultiply(*bitmap);
  return bitmap;
}

}  // namespace hideaway
