/*
 * Draws each picture with cairo on a canvas of its own and returns it as a bitmap. Layers go on
 * from back to front, so the order of the calls decides what covers what. The helpers at the top
 * share the context's current path: Arrow only adds to it, and FillInked inks, fills and then
 * clears it. Bubble chooses a tint and one of the four symbol functions by name, then paints that
 * symbol between the bubble's body and its rim.
 */
#include "art/PropArt.h"

#include <cmath>
#include <stdexcept>

#include "art/Canvas.h"

namespace art {
namespace {

constexpr Rgba kPropInk{0.1, 0.06, 0.18, 1};

// Adds an upward arrow to the path without painting it: the base is centred on the origin and the
// tip is at y = -length. The shaft is 0.6 of width across and the head 1.5, so a width of 26 gives
// 15.6 and 39. Callers place it by moving the matrix first, and several arrows can gather in one
// path.
void Arrow(cairo_t* cr, double length, double width) {
  cairo_move_to(cr, -width * 0.3, 0);
  cairo_line_to(cr, -width * 0.3, -length * 0.55);
  cairo_line_to(cr, -width * 0.75, -length * 0.55);
  cairo_line_to(cr, 0, -length);
  cairo_line_to(cr, width * 0.75, -length * 0.55);
  cairo_line_to(cr, width * 0.3, -length * 0.55);
  cairo_line_to(cr, width * 0.3, 0);
  cairo_close_path(cr);
}

// Paints the current path with an ink outline and then a shaded fill over it. Cairo stores path
// points already transformed, so resetting the matrix leaves the shape in place while the outline
// width, centre and radius are taken in surface pixels. Pass cx, cy and r in those units, whatever
// matrix built the path.
void FillInked(cairo_t* cr, const Rgba& c, double cx, double cy, double r) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  Outline(cr, kPropInk, 8);
  ShadedFill(cr, cx, cy, r, c, 0.5);
  cairo_restore(cr);
  // Save and restore do not cover the path, so it is cleared here; otherwise the caller's next arc
  // would be joined to the old shape.
  cairo_new_path(cr);
}

// Four arrows point along the diagonals, gathered in one path and painted together so that they
// share one outline and one shading.
void Enlarge(cairo_t* cr, double cx, double cy) {
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, M_PI / 4 + i * M_PI / 2);
    // Starts each arrow 10 from the centre, which puts its tip at 46. The base corners are then
    // about 12.7 out, just under the disc of radius 13 drawn next.
    cairo_translate(cr, 0, -10);
    Arrow(cr, 36, 26);
    cairo_restore(cr);
  }
  FillInked(cr, Hsv(35, 0.85, 1), cx, cy, 50);
  cairo_arc(cr, cx, cy, 13, 0, 2 * M_PI);
  FillInked(cr, Hsv(45, 0.6, 1), cx, cy, 13);
}

// Paints the fuse, the neck, the body and the spark in that order, so the body hides the lower
// part of the neck and the spark sits on the fuse's end.
void Bomb(cairo_t* cr, double cx, double cy) {
  cairo_move_to(cr, cx + 16, cy - 26);
  cairo_curve_to(cr, cx + 26, cy - 44, cx + 36, cy - 40, cx + 36, cy - 50);
  cairo_set_line_width(cr, 9);
  SetColor(cr, kPropInk);
  cairo_stroke(cr);
  // Stroking used up the path, so the same curve is built again. The line of 4 over the ink of 9
  // leaves a dark rim of 2.5 on each side.
  cairo_move_to(cr, cx + 16, cy - 26);
  cairo_curve_to(cr, cx + 26, cy - 44, cx + 36, cy - 40, cx + 36, cy - 50);
  cairo_set_line_width(cr, 4);
  SetColor(cr, {0.85, 0.7, 0.45, 1});
  cairo_stroke(cr);
  RoundedRect(cr, cx + 4, cy - 34, 22, 16, 4);
  FillInked(cr, {0.5, 0.5, 0.58, 1}, cx + 15, cy - 26, 14);
  cairo_arc(cr, cx - 2, cy + 6, 34, 0, 2 * M_PI);
  FillInked(cr, {0.22, 0.22, 0.3, 1}, cx - 2, cy + 6, 34);
  Gloss(cr, cx - 14, cy - 8, 13, 8, 0.7);
  Glow(cr, cx + 36, cy - 52, 2, 18, {1, 0.9, 0.3, 0.9});
  StarPath(cr, cx + 36, cy - 52, 12, 4, 6);
  SetColor(cr, {1, 0.95, 0.6, 1});
  cairo_fill(cr);
}

void Double(cairo_t* cr, double cx, double cy) {
  cairo_font_face_t* face = FindFont("Noto Sans", "en", true);
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, 64);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, "x2", &ext);
  // Takes off the bearings so that the ink of the glyphs, not their advance box, is centred on
  // (cx, cy).
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  // The glyphs become a path instead of being shown as text, so FillInked can outline and shade
  // them like the other symbols.
  cairo_text_path(cr, "x2");
  FillInked(cr, Hsv(50, 0.85, 1), cx, cy - 10, 40);
  cairo_font_face_destroy(face);
}

void LevelUp(cairo_t* cr, double cx, double cy) {
  cairo_save(cr);
  // Moves the arrow's base to cy + 34; with a length of 70 the tip ends at cy - 36, which centres
  // it within a pixel.
  cairo_translate(cr, cx, cy + 34);
  Arrow(cr, 70, 54);
  cairo_restore(cr);
  FillInked(cr, Hsv(120, 0.75, 0.95), cx, cy - 10, 45);
  BoldLabel(cr, "UP", cx, cy + 14, 20, {1, 1, 1, 1}, kPropInk, 5);
}

}  // namespace

// The kind is settled before a canvas exists, so an unknown name throws with nothing drawn, and
// past the chain symbol is always set. A new kind needs a branch here and an entry in the sprite
// catalogue's table.
engine::Bitmap PropArt::Bubble(const std::string& kind) {
  Rgba tint;
  void (*symbol)(cairo_t*, double, double) = nullptr;
  if (kind == "big") {
    tint = Hsv(190, 0.7, 1), symbol = Enlarge;
  } else if (kind == "boom") {
    tint = Hsv(10, 0.75, 1), symbol = Bomb;
  } else if (kind == "exp") {
    tint = Hsv(285, 0.6, 1), symbol = Double;
  } else if (kind == "levelup") {
    tint = Hsv(130, 0.65, 0.95), symbol = LevelUp;
  } else {
    throw std::out_of_range("[PropArt] unknown prop kind " + kind);
  }
  const int size = 180;
  // The body's radius of 70 leaves 20 pixels around it for the glow, which reaches the canvas edge
  // at c = 90.
  const double c = size / 2.0, r = 70;
  Canvas canvas(size, size);
  cairo_t* cr = canvas.cr();
  Glow(cr, c, c, r * 0.8, c, WithAlpha(tint, 0.75));
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  // The inner circle is shifted up and to the left, so the clearest spot lies off centre. Opacity
  // rises from 0.15 there to 0.8 at the rim, which lets the background show through the middle.
  cairo_pattern_t* p = cairo_pattern_create_radial(c - 15, c - 20, 5, c, c, r);
  cairo_pattern_add_color_stop_rgba(p, 0, tint.r, tint.g, tint.b, 0.15);
  cairo_pattern_add_color_stop_rgba(p, 0.75, tint.r, tint.g, tint.b, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 1, tint.r, tint.g, tint.b, 0.8);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context keeps its own reference to the source, so ours can be dropped once it is set.
  cairo_pattern_destroy(p);
  // Comes after the body and before the rim and highlights, so those lie over the symbol like the
  // front of the bubble.
  symbol(cr, c, c + 4);
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  cairo_set_line_width(cr, 4);
  SetColor(cr, WithAlpha(Lighter(tint, 0.7), 0.9));
  cairo_stroke(cr);
  // Cairo's y axis points down, so the angles from 198 to 261 degrees lie at the upper left; the
  // small dot below answers it at the lower right.
  cairo_arc(cr, c, c, r - 9, 1.1 * M_PI, 1.45 * M_PI);
  cairo_set_line_width(cr, 9);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
  cairo_stroke(cr);
  cairo_arc(cr, c + r * 0.55, c + r * 0.5, 5, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_fill(cr);
  return canvas.ToBitmap();
}

engine::Bitmap PropArt::AdBadge() {
  Canvas canvas(104, 64);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 6, 6, 92, 52, 16);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 6, 0, 58);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.78, 0.2);
  cairo_pattern_add_color_stop_rgb(p, 1, 1, 0.36, 0.1);
  cairo_set_source(cr, p);
  // Keeps the path for the outline, which goes on after the fill here, unlike in FillInked.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  Outline(cr, kPropInk, 5);
  // Drops the badge's shape so that it does not become part of the gloss painted next.
  cairo_new_path(cr);
  Gloss(cr, 52, 18, 36, 9, 0.5);
  BoldLabel(cr, "AD", 52, 33, 32, {1, 1, 1, 1}, kPropInk, 7);
  return canvas.ToBitmap();
}

engine::Bitmap PropArt::BiteParticle() {
  Canvas canvas(64, 64);
  cairo_t* cr = canvas.cr();
  Glow(cr, 32, 32, 2, 30, {1, 0.95, 0.6, 0.95});
  StarPath(cr, 32, 32, 20, 6, 4, M_PI / 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_fill(cr);
  return canvas.ToBitmap();
}

engine::Bitmap PropArt::ChompRing() {
  const int size = 256;
  const double c = size / 2.0;
  Canvas canvas(size, size);
  cairo_t* cr = canvas.cr();
  // Both ends of the gradient are transparent, so the ring fades out before the canvas edge at 128
  // and leaves the middle clear. The strongest stop lies at 70 + 0.55 * 54, about 100.
  cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 70, c, c, 124);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 1, 0.9, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 0.75, 1, 0.95, 0.7, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.6, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, c, c, 124, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Bite marks: little teeth around the ring.
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    cairo_save(cr);
    cairo_translate(cr, c + std::cos(a) * 96, c + std::sin(a) * 96);
    // Turns each tooth so that its local +y axis faces the centre: the tip at y = 10 lands at
    // radius 86 and the base at y = -4 at radius 100.
    cairo_rotate(cr, a + M_PI / 2);
    cairo_move_to(cr, -8, -4);
    cairo_line_to(cr, 0, 10);
    cairo_line_to(cr, 8, -4);
    cairo_close_path(cr);
    cairo_restore(cr);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  // The teeth stay in the path across the restores, so this single fill paints all twelve.
  cairo_fill(cr);
  return canvas.ToBitmap();
}

engine::Bitmap PropArt::AvatarHalo() {
  const int size = 256;
  const double c = size / 2.0;
  Canvas canvas(size, size);
  cairo_t* cr = canvas.cr();
  // The stop at 0.86 brightens the glow again near radius 109, just behind the dashed ring at 106.
  // Past 127 the last, transparent stop carries on, so painting the whole canvas leaves its
  // corners empty.
  cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, 127);
  cairo_pattern_add_color_stop_rgba(glow, 0, 0.55, 1, 0.95, 0.42);
  cairo_pattern_add_color_stop_rgba(glow, 0.7, 0.45, 0.95, 1, 0.3);
  cairo_pattern_add_color_stop_rgba(glow, 0.86, 0.6, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(glow, 1, 0.6, 1, 1, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  // Dashes, so the mark reads as a ring even over a bright background.
  const double dashes[] = {22, 12};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_arc(cr, c, c, 106, 0, 2 * M_PI);
  cairo_set_line_width(cr, 7);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_stroke(cr);
  return canvas.ToBitmap();
}

engine::Bitmap PropArt::LevelUpRing() {
  const int size = 256;
  const double c = size / 2.0;
  Canvas canvas(size, size);
  cairo_t* cr = canvas.cr();
  cairo_pattern_t* halo = cairo_pattern_create_radial(c, c, 56, c, c, 127);
  cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.85, 0.3, 0);
  // Puts the strongest glow at 56 + 0.56 * 71, about 96, which is the radius of the ring drawn
  // over it.
  cairo_pattern_add_color_stop_rgba(halo, 0.56, 1, 0.85, 0.3, 0.75);
  cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.85, 0.3, 0);
  cairo_pattern_set_extend(halo, CAIRO_EXTEND_NONE);
  cairo_set_source(cr, halo);
  cairo_paint(cr);
  cairo_pattern_destroy(halo);
  cairo_arc(cr, c, c, 96, 0, 2 * M_PI);
  cairo_set_line_width(cr, 22);
  SetColor(cr, {0.45, 0.25, 0.02, 1});
  // The path is kept so that the gold, 15 wide, runs along the middle of the brown, 22 wide, and
  // leaves a 3.5 rim on both edges.
  cairo_stroke_preserve(cr);
  cairo_pattern_t* gold = cairo_pattern_create_linear(0, c - 100, 0, c + 100);
  cairo_pattern_add_color_stop_rgb(gold, 0, 1, 0.96, 0.6);
  cairo_pattern_add_color_stop_rgb(gold, 0.5, 1, 0.76, 0.15);
  cairo_pattern_add_color_stop_rgb(gold, 1, 0.85, 0.5, 0.05);
  cairo_set_source(cr, gold);
  cairo_set_line_width(cr, 15);
  cairo_stroke(cr);
  cairo_pattern_destroy(gold);
  cairo_arc(cr, c, c, 99, 1.1 * M_PI, 1.5 * M_PI);
  cairo_set_line_width(cr, 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_stroke(cr);
  for (int i = 0; i < 8; ++i) {
    // The shift of an eighth of pi puts the stars at 22.5, 67.5 degrees and so on, between the
    // axes. Larger stars (even i) alternate with smaller ones.
    const double a = i * M_PI / 4 + M_PI / 8;
    const double x = c + std::cos(a) * 96, y = c + std::sin(a) * 96;
    StarPath(cr, x, y, i % 2 ? 12 : 17, i % 2 ? 4 : 5, 4);
    cairo_set_source_rgb(cr, 1, 1, 0.9);
    cairo_fill(cr);
  }
  return canvas.ToBitmap();
}

engine::Bitmap PropArt::Sparkle() {
  Canvas canvas(96, 96);
  cairo_t* cr = canvas.cr();
  Glow(cr, 48, 48, 2, 44, {1, 0.9, 0.4, 0.8});
  // The long rays reach 44 from the centre at 48, which leaves 4 pixels to the canvas edge.
  StarPath(cr, 48, 48, 44, 7, 4);
  cairo_set_source_rgba(cr, 1, 0.97, 0.8, 1);
  cairo_fill(cr);
  StarPath(cr, 48, 48, 20, 4, 4, M_PI / 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_fill(cr);
  return canvas.ToBitmap();
}

}  // namespace art
