// Lays PNG shots out on one sheet, row by row, each under its label, so that every stop of
// the book at every device can be looked at at once (tools/contact_sheet.sh makes the shots).
//
//   hideaway_contact_sheet OUT.png WIDTH LIST
//
// LIST has one line per row: a title, then TAB-separated cells "label=file.png"; a cell whose
// file is missing is drawn as an empty, labelled box, so a shot that was not made shows.
// Each cell is scaled to WIDTH pixels wide, keeping its shape.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Cell {
  std::string label;
  std::string file;
  cairo_surface_t* image = nullptr;  // null when the file could not be read
  double height = 0;                 // at the sheet's cell width
};

struct Row {
  std::string title;
  std::vector<Cell> cells;
  double height = 0;
};

constexpr double kPad = 8, kLabel = 16, kTitle = 22;

std::vector<std::string> split(const std::string& line, char by) {
  std::vector<std::string> parts;
  std::stringstream in(line);
  for (std::string part; std::getline(in, part, by);) parts.push_back(part);
  return parts;
}

void text(cairo_t* cr, double x, double y, double size, const std::string& s) {
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, s.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: hideaway_contact_sheet OUT.png WIDTH LIST\n";
    return 2;
  }
  const double width = std::atof(argv[2]);
  if (width < 16 || width > 4096) {
    std::cerr << "hideaway_contact_sheet: WIDTH must be from 16 to 4096\n";
    return 2;
  }
  std::ifstream list(argv[3]);
  if (!list) {
    std::cerr << "hideaway_contact_sheet: " << argv[3] << ": cannot be read\n";
    return 2;
  }
  std::vector<Row> rows;
  std::size_t columns = 1;
  for (std::string line; std::getline(list, line);) {
    if (line.empty()) continue;
    std::vector<std::string> parts = split(line, '\t');
    Row row;
    row.title = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) {
      Cell c;
      std::size_t eq = parts[i].find('=');
      c.label = eq == std::string::npos ? parts[i] : parts[i].substr(0, eq);
      c.file = eq == std::string::npos ? parts[i] : parts[i].substr(eq + 1);
      cairo_surface_t* s = cairo_image_surface_create_from_png(c.file.c_str());
      if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        c.image = s;
        c.height = width * cairo_image_surface_get_height(s) / cairo_image_surface_get_width(s);
      } else {
        cairo_surface_destroy(s);
        c.height = width * 0.75;
      }
      row.height = std::max(row.height, c.height);
      row.cells.push_back(c);
    }
    columns = std::max(columns, row.cells.size());
    rows.push_back(std::move(row));
  }
  double sheetHeight = kPad;
  for (const Row& r : rows) sheetHeight += kTitle + kLabel + r.height + kPad;
  const int w = int(kPad + columns * (width + kPad)), h = int(sheetHeight);
  if (double(w) * h > 400e6) {
    std::cerr << "hideaway_contact_sheet: a sheet of " << w << "x" << h << " is too large\n";
    return 2;
  }
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.13, 0.13, 0.15);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  double y = kPad;
  int missing = 0;
  for (Row& r : rows) {
    cairo_set_source_rgb(cr, 1, 0.85, 0.4);
    text(cr, kPad, y + kTitle - 6, 16, r.title);
    y += kTitle;
    for (std::size_t i = 0; i < r.cells.size(); ++i) {
      Cell& c = r.cells[i];
      const double x = kPad + i * (width + kPad);
      cairo_set_source_rgb(cr, 0.85, 0.85, 0.9);
      text(cr, x, y + kLabel - 4, 12, c.label);
      if (c.image) {
        cairo_save(cr);
        cairo_translate(cr, x, y + kLabel);
        const double k = width / cairo_image_surface_get_width(c.image);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, c.image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(c.image);
      } else {
        ++missing;
        cairo_set_source_rgb(cr, 0.6, 0.1, 0.1);
        cairo_rectangle(cr, x, y + kLabel, width, c.height);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        text(cr, x + 8, y + kLabel + 24, 14, "missing: " + c.file);
      }
    }
    y += kLabel + r.height + kPad;
  }
  cairo_destroy(cr);
  cairo_status_t st = cairo_surface_write_to_png(sheet, argv[1]);
  cairo_surface_destroy(sheet);
  if (st != CAIRO_STATUS_SUCCESS) {
    std::cerr << "hideaway_contact_sheet: " << argv[1] << ": " << cairo_status_to_string(st)
              << "\n";
    return 2;
  }
  if (missing) std::cerr << "hideaway_contact_sheet: " << missing << " shot(s) missing\n";
  return missing ? 1 : 0;
}
