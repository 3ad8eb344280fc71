/*
 * Carries frames to and from PNG files through a cairo image surface, copying the pixels a row at
 * a time. Both functions destroy the surface on every path, failed ones too, and return false on
 * failure; only the writer says why.
 */
#include "app/png.h"

#include <cairo.h>

namespace hideaway {

bool writePng(const std::string& path, const Frame& frame, std::string& error) {
  cairo_surface_t* s =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame.width, frame.height);
  // Cairo hands back a surface in an error state rather than null, so the status is what to test,
  // and even that surface is destroyed.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    error = "cannot make a " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
            " image";
    cairo_surface_destroy(s);
    return false;
  }
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  // Bytes, not words, between rows, and possibly more than the width needs, so each row's address
  // is worked out on the byte pointer before the cast.
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < frame.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
    for (int x = 0; x < frame.width; ++x) row[x] = frame.at(x, y) | 0xff000000u;
  }
  // Cairo must be told that the pixels were changed directly before it reads the surface again.
  cairo_surface_mark_dirty(s);
  cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  if (st != CAIRO_STATUS_SUCCESS) {
    error = std::string("cannot be written (") + cairo_status_to_string(st) + ")";
    return false;
  }
  return true;
}

bool readPng(const std::string& path, Frame& out) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return false;
  }
  cairo_surface_flush(s);
  out.width = cairo_image_surface_get_width(s);
  out.height = cairo_image_surface_get_height(s);
  out.pixels.resize(std::size_t(out.width) * out.height);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < out.height; ++y) {
    auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
    for (int x = 0; x < out.width; ++x) out.pixels[std::size_t(y) * out.width + x] = row[x];
  }
  cairo_surface_destroy(s);
  return true;
}

}  // namespace hideaway
