/*
 * Paints the kit's pictures as cairo vector shapes, each at a pixel size fixed in its method. A
 * method makes a local Canvas, lays its shapes from back to front and returns the canvas as a
 * bitmap, so calls share no drawing state. The usual step is a path, a fill that keeps it, an
 * outline along that same path, then cairo_new_path. That last call matters because cairo has a
 * single current path, and a leftover one would become part of the next shape.
 */
#include "art/UiKitArt.h"

#include <cmath>
#include <stdexcept>

#include "art/AlienArt.h"
#include "art/Canvas.h"

namespace art {
namespace {

constexpr Rgba kInk{0.1, 0.08, 0.2, 1};

// Fills the current path with a gradient from a at y0 to b at y1, both in canvas coordinates
// rather than relative to the shape. The path survives, so the caller can outline it next and has
// to clear it afterwards.
void Vertical(cairo_t* cr, double y0, double y1, const Rgba& a, const Rgba& b) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
  cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // cairo_set_source took its own reference, so this gives up just the one from the create call;
  // without it each fill would leak a pattern.
  cairo_pattern_destroy(p);
}

// Two mirrored curves run from the tip, 0.9 s below the centre, to the notch, 0.45 s above it.
// With cy 46 and s 40 the tip is at y 82 and the notch at y 28.
void HeartPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.9);
  cairo_curve_to(cr, cx - s * 1.35, cy + s * 0.05, cx - s * 0.95, cy - s * 0.95, cx, cy - s * 0.45);
  cairo_curve_to(cr, cx + s * 0.95, cy - s * 0.95, cx + s * 1.35, cy + s * 0.05, cx, cy + s * 0.9);
  cairo_close_path(cr);
}

}  // namespace

engine::Bitmap UiKitArt::Button(const std::string& colour) {
  Rgba base;
  if (colour == "green") {
    base = Hsv(110, 0.75, 0.85);
  } else if (colour == "blue") {
    base = Hsv(205, 0.8, 0.95);
  } else if (colour == "orange") {
    base = Hsv(32, 0.85, 1.0);
  } else if (colour == "grey") {
    base = Hsv(220, 0.08, 0.7);
  } else {
    throw std::out_of_range("[UiKitArt] unknown button colour " + colour);
  }
  const int w = 320, h = 124;
  Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  // The dark slab spans y 14 to 118 and the face drawn over it spans 6 to 104, so 14 pixels stay
  // visible below as the button's thickness.
  RoundedRect(cr, 6, 14, w - 12, h - 20, 44);
  SetColor(cr, Darker(base, 0.45));
  cairo_fill_preserve(cr);
  Outline(cr, kInk, 5);
  cairo_new_path(cr);
  RoundedRect(cr, 6, 6, w - 12, h - 26, 44);
  Vertical(cr, 6, h - 20, Lighter(base, 0.3), Darker(base, 0.1));
  Outline(cr, kInk, 5);
  cairo_new_path(cr);
  // The gloss covers the top 42 percent of the face. Its gradient repeats the band's own y range,
  // so the white has faded to 0.08 just where the band ends.
  RoundedRect(cr, 24, 14, w - 48, (h - 26) * 0.42, 26);
  Vertical(cr, 14, 14 + (h - 26) * 0.42, {1, 1, 1, 0.5}, {1, 1, 1, 0.08});
  cairo_new_path(cr);
  return canvas.ToBitmap();
}

engine::Bitmap UiKitArt::Panel() {
  const int w = 640, h = 840;
  Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 8, 8, w - 16, h - 16, 48);
  Vertical(cr, 8, h - 8, Hsv(200, 0.45, 1), Hsv(215, 0.7, 0.85));
  Outline(cr, kInk, 7);
  cairo_new_path(cr);
  // The dark field starts at 30 and the bright plate at 8, which leaves a frame 22 pixels wide.
  RoundedRect(cr, 30, 30, w - 60, h - 60, 32);
  Vertical(cr, 30, h - 30, Hsv(225, 0.7, 0.36), Hsv(240, 0.75, 0.22));
  cairo_set_line_width(cr, 4);
  SetColor(cr, {0.05, 0.05, 0.15, 0.6});
  // Strokes the path that Vertical kept. cairo_stroke also clears it, so no cairo_new_path is
  // needed here.
  cairo_stroke(cr);
  RoundedRect(cr, 20, 14, w - 40, 24, 12);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_fill(cr);
  // The constant seed keeps the dots in the same places from draw to draw. Their centres stay 50
  // pixels from the edges, inside the dark field.
  Rng rng(42);
  for (int i = 0; i < 40; ++i) {
    cairo_arc(cr, rng.Uniform(50, w - 50), rng.Uniform(50, h - 50), rng.Uniform(0.8, 2.2), 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, rng.Uniform(0.15, 0.45));
    cairo_fill(cr);
  }
  return canvas.ToBitmap();
}

engine::Bitmap UiKitArt::Toggle(bool on) {
  const int w = 180, h = 92;
  Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  const Rgba track = on ? Hsv(110, 0.75, 0.85) : Hsv(220, 0.1, 0.55);
  // A corner radius of half the height turns the rectangle into a capsule.
  RoundedRect(cr, 6, 10, w - 12, h - 20, (h - 20) / 2.0);
  Vertical(cr, 10, h - 10, Darker(track, 0.3), Lighter(track, 0.15));
  Outline(cr, kInk, 5);
  cairo_new_path(cr);
  // The knob sits 46 pixels from either end: x 46 when off, 134 when on. Its radius of 36 matches
  // half the track's height of 72.
  const double kx = on ? w - 46 : 46, ky = h / 2.0;
  // The shadow goes down before the knob. cairo_arc would draw a line from any current point to
  // its start, so the path has to be empty here.
  cairo_arc(cr, kx + 2, ky + 5, 36, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_fill(cr);
  cairo_arc(cr, kx, ky, 36, 0, 2 * M_PI);
  ShadedFill(cr, kx, ky, 36, {0.97, 0.97, 1, 1}, 0.3);
  Outline(cr, kInk, 5);
  cairo_new_path(cr);
  return canvas.ToBitmap();
}

// Both states share size and outline, so one can replace the other in place without a shift.
engine::Bitmap UiKitArt::Heart(bool full) {
  Canvas canvas(100, 92);
  cairo_t* cr = canvas.cr();
  HeartPath(cr, 50, 46, 40);
  if (full) {
    ShadedFill(cr, 50, 40, 44, Hsv(352, 0.85, 0.98), 0.45);
  } else {
    SetColor(cr, {0.25, 0.22, 0.32, 0.75});
    cairo_fill_preserve(cr);
  }
  // Runs for both states, which is why each branch above must leave the heart's path in place.
  Outline(cr, kInk, 6);
  cairo_new_path(cr);
  if (full) {
    Gloss(cr, 32, 26, 12, 8, 0.8);
  } else {
    HeartPath(cr, 50, 47, 28);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.15);
    cairo_stroke(cr);
  }
  return canvas.ToBitmap();
}

// The state changes just the colour and the strength of the highlights; the geometry is the same
// for both.
engine::Bitmap UiKitArt::Star(bool full) {
  Canvas canvas(112, 108);
  cairo_t* cr = canvas.cr();
  StarPath(cr, 56, 58, 50, 22, 5);
  ShadedFill(cr, 56, 52, 52, full ? Hsv(45, 0.9, 1) : Hsv(230, 0.08, 0.55), 0.5);
  Outline(cr, kInk, 6);
  cairo_new_path(cr);
  StarPath(cr, 56, 58, 30, 13, 5);
  cairo_set_source_rgba(cr, 1, 1, 1, full ? 0.25 : 0.12);
  cairo_fill(cr);
  Gloss(cr, 44, 38, 12, 7, full ? 0.75 : 0.35);
  return canvas.ToBitmap();
}

// The hand is a stack of overlapping pieces, and their order hides the seams: the palm covers the
// lower end of the index finger, the thumb lies over the palm's left edge and the sleeve covers
// the wrist.
engine::Bitmap UiKitArt::Finger() {
  Canvas canvas(150, 190);
  cairo_t* cr = canvas.cr();
  const Rgba skin{1, 0.85, 0.7, 1};
  const Rgba sleeve = Hsv(205, 0.75, 0.9);
  // The palm with three curled fingers, the index finger pointing up.
  RoundedRect(cr, 46, 12, 32, 96, 16);
  ShadedFill(cr, 62, 50, 50, skin, 0.35);
  Outline(cr, {0.45, 0.25, 0.15, 1}, 5);
  cairo_new_path(cr);
  RoundedRect(cr, 30, 76, 96, 78, 30);
  ShadedFill(cr, 70, 100, 70, skin, 0.35);
  Outline(cr, {0.45, 0.25, 0.15, 1}, 5);
  cairo_new_path(cr);
  // Curled fingers folded over the palm.
  for (int i = 0; i < 3; ++i) {
    // Each finger is 17 wide and set 16 apart, so neighbours overlap by a pixel. The last ends at
    // x 125, just inside the palm's edge at 126.
    RoundedRect(cr, 76 + i * 16, 80, 17, 34, 8.5);
    ShadedFill(cr, 84 + i * 16, 92, 18, Darker(skin, 0.04), 0.35);
    Outline(cr, {0.45, 0.25, 0.15, 1}, 4);
    cairo_new_path(cr);
  }
  RoundedRect(cr, 8, 92, 40, 26, 13);
  ShadedFill(cr, 28, 104, 24, skin, 0.35);
  Outline(cr, {0.45, 0.25, 0.15, 1}, 5);
  cairo_new_path(cr);
  RoundedRect(cr, 40, 146, 76, 40, 10);
  ShadedFill(cr, 78, 160, 50, sleeve, 0.4);
  Outline(cr, kInk, 5);
  cairo_new_path(cr);
  // The nail, x 52 to 72, is centred on the finger, x 46 to 78.
  RoundedRect(cr, 52, 18, 20, 14, 7);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_fill(cr);
  return canvas.ToBitmap();
}

engine::Bitmap UiKitArt::ExpFrame() {
  const int w = 560, h = 60;
  Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2.0);
  Vertical(cr, 4, h - 4, {0.05, 0.05, 0.15, 0.75}, {0.15, 0.15, 0.3, 0.75});
  Outline(cr, {1, 1, 1, 0.9}, 5);
  cairo_new_path(cr);
  // The path is built again because it was just cleared. The thin ink line runs along the middle
  // of the wider white one and leaves white on both sides.
  RoundedRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2.0);
  cairo_set_line_width(cr, 2);
  SetColor(cr, kInk);
  cairo_stroke(cr);
  return canvas.ToBitmap();
}

// At 544 by 44 it is 16 smaller than ExpFrame each way, so it fits inside with a margin of 8 all
// round.
engine::Bitmap UiKitArt::ExpFill() {
  const int w = 544, h = 44;
  Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 0, 0, w, h, h / 2.0);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.2, 0.85, 0.35);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 1, 0.25);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_save(cr);
  // Clipping to the capsule kept by the fill trims the square corners of the shade band below. The
  // restore at the end lifts the clip.
  cairo_clip(cr);
  cairo_rectangle(cr, 0, h * 0.62, w, h);
  cairo_set_source_rgba(cr, 0, 0.2, 0, 0.25);
  cairo_fill(cr);
  RoundedRect(cr, 12, 5, w - 24, h * 0.28, h * 0.14);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_fill(cr);
  cairo_restore(cr);
  return canvas.ToBitmap();
}

engine::Bitmap UiKitArt::WhiteCircle() {
  Canvas canvas(128, 128);
  // Radius 63 in a half-size of 64 leaves a pixel for the smoothed edge.
  cairo_arc(canvas.cr(), 64, 64, 63, 0, 2 * M_PI);
  cairo_set_source_rgb(canvas.cr(), 1, 1, 1);
  cairo_fill(canvas.cr());
  return canvas.ToBitmap();
}

engine::Bitmap UiKitArt::WhiteRect() {
  Canvas canvas(128, 128);
  RoundedRect(canvas.cr(), 0, 0, 128, 128, 24);
  cairo_set_source_rgb(canvas.cr(), 1, 1, 1);
  cairo_fill(canvas.cr());
  return canvas.ToBitmap();
}

// Index 1 shows the level 3 alien and index 2 the level 6 one; any other index throws before
// anything is drawn. The group picks the tile colour, with the last colour used for every group
// but 1 and 2.
engine::Bitmap UiKitArt::ReelSymbol(int group, int index) {
  if (index < 1 || index > 2) throw std::out_of_range("[UiKitArt] no reel symbol " + std::to_string(index));
  // The lottery draws starting levels 3 to 6, so the reels show those aliens.
  const int level = index == 1 ? 3 : 6;
  const auto alien = AlienArt::Picture(group, level, 132);
  const Rgba tile = group == 1 ? Hsv(170, 0.35, 1) : group == 2 ? Hsv(290, 0.3, 1) : Hsv(30, 0.4, 1);
  Canvas canvas(160, 160);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 6, 6, 148, 148, 26);
  Vertical(cr, 6, 154, Lighter(tile, 0.5), tile);
  Outline(cr, kInk, 5);
  cairo_new_path(cr);
  PaintBitmap(cr, *alien, 80, 82, alien->width / 2.0, alien->height / 2.0);
  return canvas.ToBitmap();
}

}  // namespace art
