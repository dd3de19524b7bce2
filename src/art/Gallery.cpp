/*
 * Paints the sheet top to bottom on one canvas whose height is worked out before anything is
 * drawn. A running y carries the layout: Heading returns the y below itself, and each section adds
 * the rows it used. Cell draws one framed picture and calls Label for its caption. Aliens come
 * straight from AlienArt, while the other pictures are looked up through SpriteCatalog, which
 * keeps what it has drawn. The PNG is written last, after the clock has been read.
 */
#include "art/Gallery.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "art/AlienArt.h"
#include "art/Canvas.h"
#include "art/SpriteCatalog.h"
#include "engine/log/Log.h"

namespace art {
namespace {

constexpr int kCell = 150;
constexpr int kLabel = 22;
constexpr int kPad = 12;
constexpr int kColumns = 15;
// One pad before the first column and one after each: 12 + 15 * (150 + 12) = 2442 pixels.
constexpr int kWidth = kPad + kColumns * (kCell + kPad);

// Centres the inked extent of the text on cx, which is why x_bearing is taken off as well as half
// the width; y is the baseline. The context holds its own reference to the face, so the one from
// FindFont is released at the end.
void Label(cairo_t* cr, const std::string& text, double cx, double y, double size = 13) {
  cairo_font_face_t* face = FindFont("DejaVu Sans", "", false);
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, y);
  cairo_set_source_rgb(cr, 0.85, 0.87, 0.95);
  cairo_show_text(cr, text.c_str());
  cairo_font_face_destroy(face);
}

// A cell with a checker backdrop (so white and translucent art stays visible) and the
// bitmap fitted inside.
void Cell(cairo_t* cr, const engine::Bitmap& bitmap, double x, double y, double w, double h, const std::string& label) {
  cairo_save(cr);
  RoundedRect(cr, x, y, w, h, 8);
  // The squares overrun the cell when its side is no multiple of 15 (a width of 200 takes 14
  // squares, 210 pixels), so the clip trims them along with the rounded corners.
  cairo_clip(cr);
  for (int cy = 0; cy * 15 < h; ++cy) {
    for (int cx = 0; cx * 15 < w; ++cx) {
      const double v = (cx + cy) % 2 ? 0.2 : 0.24;
      cairo_set_source_rgb(cr, v, v, v + 0.04);
      cairo_rectangle(cr, x + cx * 15, y + cy * 15, 15, 15);
      cairo_fill(cr);
    }
  }
  if (!bitmap.Empty()) {
    // Leaves 4 pixels free on each side and never enlarges: a 256-pixel square in a 150-pixel cell
    // is scaled by 142 / 256, about 0.55, while a 96-pixel one keeps its size.
    const double scale = std::min({(w - 8) / bitmap.width, (h - 8) / bitmap.height, 1.0});
    PaintBitmap(cr, bitmap, x + w / 2, y + h / 2, bitmap.width / 2.0, bitmap.height / 2.0, 0, scale);
  }
  // The caption lies below the cell, so the clip must be lifted before it is drawn.
  cairo_restore(cr);
  Label(cr, label, x + w / 2, y + h + 16);
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on chains of string temporaries.
std::string AlienLabel(int group, int level, const std::string& suffix) {
  std::string label = "G";
  label += std::to_string(group);
  label += " L";
  label += std::to_string(level);
  label += suffix;
  return label;
}

// The 40 added here is the same 40 that Write counts for each heading in the sheet height; change
// them together.
double Heading(cairo_t* cr, const std::string& text, double y) {
  Label(cr, text, kWidth / 2.0, y + 26, 22);
  return y + 40;
}

}  // namespace

double Gallery::Write(const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::string>& paths = SpriteCatalog::Paths();
  std::vector<std::string> small, tall;
  // Only a path that starts with "UI/Bg/" is tall; both lists keep the catalogue's order.
  for (const std::string& p : paths) (p.rfind("UI/Bg/", 0) == 0 ? tall : small).push_back(p);

  const int rowH = kCell + kLabel + kPad;
  // Rounds up to whole rows: 31 sprites give (31 + 14) / 15 = 3.
  const int smallRows = static_cast<int>((small.size() + kColumns - 1) / kColumns);
  const int tallH = 356;
  // Follows the sections below in order, so a new section or a taller row must be added here too
  // or the bottom of the sheet is cut off.
  const int height =
      60 + 40 + AlienArt::kGroups * rowH + 40 + rowH + 40 + smallRows * rowH + 40 + tallH + kLabel + kPad * 3;

  Canvas sheet(kWidth, height);
  cairo_t* cr = sheet.cr();
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.14);
  cairo_paint(cr);
  double y = Heading(cr, "Gobble Galaxy art", 10);

  y = Heading(cr, "Aliens", y);
  for (int g = 1; g <= AlienArt::kGroups; ++g) {
    for (int l = 1; l <= AlienArt::kLevels; ++l) {
      // Each level takes one column, so levels beyond kColumns would run off the right edge.
      const double x = kPad + (l - 1) * (kCell + kPad);
      Cell(cr, *AlienArt::Picture(g, l, kCell - 8), x, y, kCell, kCell, AlienLabel(g, l, ""));
    }
    y += rowH;
  }

  y = Heading(cr, "Animation (time, blink, chomp)", y);
  const int frames[][3] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 1}, {4, 0, 0}};
  for (int g = 1; g <= AlienArt::kGroups; ++g) {
    // Keeps hold of the rig while the reference below is in use.
    const auto held = AlienArt::Rig(g, 10);
    const AlienRig& rig = *held;
    for (int f = 0; f < 5; ++f) {
      AlienPose pose;
      // Frames 0 to 4 fall at 0, 1/4, 1/2, 3/4 and the whole of the cycle.
      pose.time = frames[f][0] * rig.cycleSeconds / 4;
      pose.blink = frames[f][1] != 0;
      pose.chomp = frames[f][2] != 0;
      // All groups share one row, five columns each: group 2 starts at column 5, and three groups
      // fill the 15 columns.
      const double x = kPad + ((g - 1) * 5 + f) * (kCell + kPad);
      Cell(cr, AlienArt::Compose(rig, pose), x, y, kCell, kCell,
           AlienLabel(
               g, 10,
               " t" + std::to_string(frames[f][0]) + (pose.blink ? " blink" : "") + (pose.chomp ? " chomp" : "")));
    }
  }
  y += rowH;

  y = Heading(cr, "Sprites", y);
  for (size_t i = 0; i < small.size(); ++i) {
    const double x = kPad + static_cast<double>(i % kColumns) * (kCell + kPad);
    const double cy = y + static_cast<double>(i / kColumns) * rowH;
    // Get returns null only for unknown paths, and these come from the catalogue itself, so the
    // result is dereferenced directly.
    Cell(cr, *SpriteCatalog::Get(small[i]), x, cy, kCell, kCell, small[i]);
  }
  y += smallRows * rowH;

  y = Heading(cr, "Backgrounds", y);
  const double tallW = 200;
  for (size_t i = 0; i < tall.size(); ++i) {
    Cell(cr, *SpriteCatalog::Get(tall[i]), kPad + static_cast<double>(i) * (tallW + kPad), y, tallW, tallH, tall[i]);
  }

  // Read before the PNG is encoded, so file writing is not counted; sprites already drawn earlier
  // in the process make the figure smaller.
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  cairo_surface_flush(sheet.surface());
  if (cairo_surface_write_to_png(sheet.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("[Gallery] cannot write " + path);
  }
  engine::Log::Info("[Gallery] wrote " + path + " in " + std::to_string(static_cast<int>(ms)) + " ms");
  return ms;
}

}  // namespace art
