/*
 * Paints two kinds of lettering, each onto a canvas of its own: a shield of fixed size with a
 * level number, and a title whose bitmap is sized from the measured text. The word table decides
 * which locales exist; ReviveWord answers an unknown one with an empty string, while ReviveTitle
 * throws.
 */
#include "art/BadgeArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "art/Canvas.h"

namespace art {
namespace {

// Runs clockwise from the top centre, down the right side and back up the left. The left control
// points mirror the right ones, so a change to one side needs the same change on the other.
void ShieldPath(cairo_t* cr, double cx, double top, double w, double h) {
  const double l = cx - w / 2, r = cx + w / 2, bottom = top + h;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, top);
  cairo_curve_to(cr, cx + w * 0.2, top + h * 0.08, r - w * 0.08, top + h * 0.06, r, top + h * 0.04);
  cairo_curve_to(cr, r + w * 0.02, top + h * 0.5, cx + w * 0.3, bottom - h * 0.12, cx, bottom);
  cairo_curve_to(cr, cx - w * 0.3, bottom - h * 0.12, l - w * 0.02, top + h * 0.5, l, top + h * 0.04);
  cairo_curve_to(cr, l + w * 0.08, top + h * 0.06, cx - w * 0.2, top + h * 0.08, cx, top);
  cairo_close_path(cr);
}

// Limits are tested in rising order, so each test sees only what the earlier ones let through:
// level 9 fails the first two and takes hue 280. Anything above 15 is gold.
Rgba TierColor(int level) {
  if (level <= 4) return Hsv(205, 0.8, 0.95);
  if (level <= 8) return Hsv(140, 0.75, 0.85);
  if (level <= 12) return Hsv(280, 0.65, 0.9);
  if (level <= 15) return Hsv(355, 0.8, 0.92);
  return Hsv(45, 0.9, 1.0);
}

struct Script {
  std::string word;
  std::string lang;    // fontconfig language
  std::string family;  // empty lets the language choose the font
};

// Built once, on the first call, and constant afterwards, so iterators and references into it stay
// valid. The keys are the game's locale codes, which differ from fontconfig's: "rus" against "ru".
const std::map<std::string, Script>& Words() {
  static const std::map<std::string, Script> words = {
      {"en", {"REVIVE", "en", "Noto Sans"}},
      {"rus", {"ВОЗРОДИТЬСЯ", "ru", "Noto Sans"}},
      {"prot", {"REVIVER", "pt", "Noto Sans"}},
      {"span", {"REVIVIR", "es", "Noto Sans"}},
      {"thai", {"ชุบชีวิต", "th", ""}},
      {"indon", {"HIDUP KEMBALI", "id", "Noto Sans"}},
      {"mela", {"HIDUP SEMULA", "ms", "Noto Sans"}},
      {"vietn", {"HỒI SINH", "vi", "Noto Sans"}},
      {"turk", {"CANLAN", "tr", "Noto Sans"}},
  };
  return words;
}

}  // namespace

engine::Bitmap BadgeArt::Level(int level) {
  if (level < 1) throw std::out_of_range("[BadgeArt] no badge for level " + std::to_string(level));
  const int size = 128;
  Canvas canvas(size, size);
  cairo_t* cr = canvas.cr();
  const Rgba tier = TierColor(level);
  const Rgba dark{0.12, 0.08, 0.2, 1};

  // Gold rim, then the coloured face inside it.
  ShieldPath(cr, 64, 8, 104, 114);
  cairo_pattern_t* gold = cairo_pattern_create_linear(0, 8, 0, 122);
  cairo_pattern_add_color_stop_rgb(gold, 0, 1, 0.93, 0.55);
  cairo_pattern_add_color_stop_rgb(gold, 0.5, 0.98, 0.72, 0.12);
  cairo_pattern_add_color_stop_rgb(gold, 1, 0.75, 0.42, 0.05);
  cairo_set_source(cr, gold);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gold);
  Outline(cr, dark, 5);
  cairo_new_path(cr);
  // The face is inset 9 pixels at the top and sides, (104 - 86) / 2, which leaves the gold showing
  // as a rim.
  ShieldPath(cr, 64, 17, 86, 95);
  ShadedFill(cr, 64, 55, 60, tier, 0.5);
  cairo_new_path(cr);
  Gloss(cr, 64, 34, 34, 14, 0.45);
  if (level >= 5) {
    StarPath(cr, 64, 22, 15, 7, 5);
    SetColor(cr, {1, 0.95, 0.6, 1});
    cairo_fill_preserve(cr);
    Outline(cr, dark, 2.5);
    cairo_new_path(cr);
  }
  const std::string text = std::to_string(level);
  BoldLabel(cr, text, 64, 68, text.size() > 1 ? 52 : 62, {1, 1, 1, 1}, dark, 9);
  return canvas.ToBitmap();
}

std::string BadgeArt::ReviveWord(const std::string& locale) {
  auto it = Words().find(locale);
  return it == Words().end() ? std::string() : it->second.word;
}

engine::Bitmap BadgeArt::ReviveTitle(const std::string& locale) {
  auto it = Words().find(locale);
  if (it == Words().end()) throw std::out_of_range("[BadgeArt] no revive title for locale " + locale);
  const Script& script = it->second;

  cairo_font_face_t* face = FindFont(script.family, script.lang, true);
  const double maxWidth = 640;
  double fontSize = 110;
  cairo_text_extents_t ext{};
  {
    // Measuring text needs a cairo context but the final size is not known yet, so a one-pixel
    // canvas serves; nothing is drawn on it.
    Canvas probe(1, 1);
    cairo_set_font_face(probe.cr(), face);
    cairo_set_font_size(probe.cr(), fontSize);
    cairo_text_extents(probe.cr(), script.word.c_str(), &ext);
    if (ext.width > maxWidth) {
      // A word 800 wide would go from size 110 to 110 * 640 / 800 = 88. It is measured again
      // because height and bearings change with the size too.
      fontSize *= maxWidth / ext.width;
      cairo_set_font_size(probe.cr(), fontSize);
      cairo_text_extents(probe.cr(), script.word.c_str(), &ext);
    }
  }
  // Room for the glow, whose widest stroke of 52 reaches 26 pixels beyond the letters.
  const double pad = 34;
  const int w = static_cast<int>(std::ceil(ext.width + 2 * pad));
  const int h = static_cast<int>(std::ceil(ext.height + 2 * pad));
  Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, fontSize);
  // The bearings lead from the text origin to the corner of the inked box; subtracting them puts
  // that corner at (pad, pad).
  cairo_move_to(cr, pad - ext.x_bearing, pad - ext.y_bearing);
  cairo_text_path(cr, script.word.c_str());

  // Glow, outline and fill share one kept path and go from widest to narrowest. The fill hides the
  // inner half of the 14-pixel outline, leaving 7 outside the letters.
  StrokeGlow(cr, {1, 0.85, 0.3, 0.9}, 52, 8);
  Outline(cr, {0.35, 0.06, 0.1, 1}, 14);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, pad, 0, h - pad);
  cairo_pattern_add_color_stop_rgb(fill, 0, 1, 0.98, 0.75);
  cairo_pattern_add_color_stop_rgb(fill, 0.45, 1, 0.8, 0.15);
  cairo_pattern_add_color_stop_rgb(fill, 1, 1, 0.45, 0.08);
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  // A shine over the upper half of the letters.
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, w, pad + ext.height * 0.42);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  // Gives back only the reference FindFont added; the cached face lives on.
  cairo_font_face_destroy(face);
  return canvas.ToBitmap();
}

}  // namespace art
