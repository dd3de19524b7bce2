// The white glyph icons of the UI kit; they sit on coloured buttons, so each has a dark rim
// and a soft drop shadow to stay readable on any of them.

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "art/Canvas.h"
#include "art/UiKitArt.h"

namespace art {
namespace {

// Same numbers as kInk in UiKitArt.cpp, which is local to that file; change both to keep the rims
// alike.
constexpr Rgba kIconInk{0.1, 0.08, 0.2, 1};
// Canvas side in pixels. Only the gear takes its centre from it; the other glyphs use plain
// coordinates around 64, so a new size would not scale them.
constexpr int kSize = 128;

// Draws a glyph made of filled shapes (`fill`) and strokes (`stroke`, at `width`).
void Glyph(cairo_t* cr, const std::function<void()>& fill, const std::function<void()>& stroke, double width) {
  // Pass 0 is the shadow, pass 1 the ink rim, pass 2 the white glyph on top. The callbacks run
  // once per pass, so they should only build a path and set path-related state.
  for (int pass = 0; pass < 3; ++pass) {
    // The matching restore undoes the shadow's shift and also any fill rule, cap or join a glyph
    // sets. The path is not part of the saved state, hence the cairo_new_path calls.
    cairo_save(cr);
    if (pass == 0) cairo_translate(cr, 0, 5);
    const Rgba c = pass == 0 ? Rgba{0, 0, 0, 0.3} : pass == 1 ? kIconInk : Rgba{1, 1, 1, 1};
    const double rim = pass == 2 ? 0 : 10;
    // An empty std::function tests false, so a glyph without filled shapes passes nullptr; the
    // same goes for stroke.
    if (fill) {
      cairo_new_path(cr);
      fill();
      SetColor(cr, c);
      if (rim > 0) {
        cairo_set_line_width(cr, rim);
        // The line straddles the edge, so of its 10 pixels 5 lie outside the shape. The path is
        // kept for the fill that follows.
        cairo_stroke_preserve(cr);
      }
      cairo_fill(cr);
    }
    if (stroke) {
      cairo_new_path(cr);
      stroke();
      SetColor(cr, c);
      // For the cross, 18 wide, this gives 28 in the first two passes and 18 in white, leaving 5
      // pixels of ink on each side.
      cairo_set_line_width(cr, width + rim);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
}

void Gear(cairo_t* cr) {
  const double c = kSize / 2.0;
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  const int teeth = 8;
  for (int i = 0; i < teeth * 4; ++i) {
    const double a = i * 2 * M_PI / (teeth * 4);
    // Four points make a tooth: 0 and 1 lie on radius 48, 2 and 3 on radius 36. With 32 points
    // they are 11.25 degrees apart, so a new tooth starts every 45 degrees.
    const double r = (i % 4 == 0 || i % 4 == 1) ? 48 : 36;
    if (i == 0) {
      cairo_move_to(cr, c + r * std::cos(a), c + r * std::sin(a));
    } else {
      cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
    }
  }
  cairo_close_path(cr);
  // Starts the hub apart from the rim, or cairo_arc would add a line to it. The even-odd rule then
  // leaves the hub open.
  cairo_new_sub_path(cr);
  cairo_arc(cr, c, c, 15, 0, 2 * M_PI);
}

void Speaker(cairo_t* cr) {
  cairo_move_to(cr, 18, 50);
  cairo_line_to(cr, 38, 50);
  cairo_line_to(cr, 62, 28);
  cairo_line_to(cr, 62, 100);
  cairo_line_to(cr, 38, 78);
  cairo_line_to(cr, 18, 78);
  cairo_close_path(cr);
}

void Waves(cairo_t* cr) {
  cairo_new_sub_path(cr);
  // Both arcs share a centre beside the speaker and open to the right, about 50 and 54 degrees up
  // and down.
  cairo_arc(cr, 64, 64, 20, -0.28 * M_PI, 0.28 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 64, 64, 40, -0.3 * M_PI, 0.3 * M_PI);
}

void Phone(cairo_t* cr) {
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  RoundedRect(cr, 42, 16, 44, 96, 10);
  // Lies inside the body, so the even-odd rule cuts it out as the screen.
  RoundedRect(cr, 49, 28, 30, 66, 3);
}

void Buzz(cairo_t* cr) {
  // The side factor mirrors one zigzag about x 64: it swings between 28 and 20 on the left, 100
  // and 108 on the right.
  for (int side : {-1, 1}) {
    const double x = 64 + side * 36;
    cairo_move_to(cr, x, 34);
    cairo_line_to(cr, x + side * 8, 46);
    cairo_line_to(cr, x, 58);
    cairo_line_to(cr, x + side * 8, 70);
    cairo_line_to(cr, x, 82);
    cairo_line_to(cr, x + side * 8, 94);
  }
}

void Globe(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, 64, 64, 44, 0, 2 * M_PI);
  EllipsePath(cr, 64, 64, 18, 44);
  cairo_move_to(cr, 20, 64);
  cairo_line_to(cr, 108, 64);
  cairo_move_to(cr, 28, 42);
  cairo_curve_to(cr, 50, 48, 78, 48, 100, 42);
  cairo_move_to(cr, 28, 86);
  cairo_curve_to(cr, 50, 80, 78, 80, 100, 86);
}

void House(cairo_t* cr) {
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_move_to(cr, 64, 16);
  cairo_line_to(cr, 112, 60);
  cairo_line_to(cr, 98, 60);
  cairo_line_to(cr, 98, 108);
  cairo_line_to(cr, 30, 108);
  cairo_line_to(cr, 30, 60);
  cairo_line_to(cr, 16, 60);
  cairo_close_path(cr);
  // The door is a hole under the even-odd rule and ends at y 108, level with the base of the
  // walls.
  RoundedRect(cr, 54, 74, 20, 34, 4);
}

// The box's middle is x 72, but the centroid is near 61, so the shape looks centred.
void Triangle(cairo_t* cr) {
  cairo_move_to(cr, 40, 24);
  cairo_line_to(cr, 104, 64);
  cairo_line_to(cr, 40, 104);
  cairo_close_path(cr);
}

void Bars(cairo_t* cr) {
  RoundedRect(cr, 34, 24, 22, 80, 8);
  RoundedRect(cr, 72, 24, 22, 80, 8);
}

void Cross(cairo_t* cr) {
  cairo_move_to(cr, 34, 34);
  cairo_line_to(cr, 94, 94);
  cairo_move_to(cr, 94, 34);
  cairo_line_to(cr, 34, 94);
}

// A left-pointing arrow: a chevron head on a shaft.
void Arrow(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 92, 64);
  // The shaft stops 4 short of the tip at x 36, so its round end is hidden under the head.
  cairo_line_to(cr, 40, 64);
  cairo_move_to(cr, 62, 38);
  cairo_line_to(cr, 36, 64);
  cairo_line_to(cr, 62, 90);
}

// The warning sign: a triangle drawn as a line, an exclamation mark filled inside it.
void WarningEdge(cairo_t* cr) {
  cairo_move_to(cr, 64, 18);
  cairo_line_to(cr, 112, 104);
  cairo_line_to(cr, 16, 104);
  cairo_close_path(cr);
}

void Exclamation(cairo_t* cr) {
  cairo_move_to(cr, 57, 46);
  cairo_line_to(cr, 71, 46);
  cairo_line_to(cr, 67, 78);
  cairo_line_to(cr, 61, 78);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 64, 90, 6.5, 0, 2 * M_PI);
}

}  // namespace

engine::Bitmap UiKitArt::Icon(const std::string& name) {
  Canvas canvas(kSize, kSize);
  cairo_t* cr = canvas.cr();
  // Binds cr to a plain drawing function, giving the argument-free callback Glyph expects.
  auto with = [cr](void (*f)(cairo_t*)) { return [cr, f] { f(cr); }; };
  if (name == "settings") {
    Glyph(cr, with(Gear), nullptr, 0);
  } else if (name == "sound") {
    Glyph(cr, with(Speaker), with(Waves), 10);
  } else if (name == "vibration") {
    Glyph(cr, with(Phone), with(Buzz), 7);
  } else if (name == "language") {
    Glyph(cr, nullptr, with(Globe), 8);
  } else if (name == "home") {
    Glyph(cr, with(House), nullptr, 0);
  } else if (name == "play") {
    Glyph(cr, with(Triangle), nullptr, 0);
  } else if (name == "pause") {
    Glyph(cr, with(Bars), nullptr, 0);
  } else if (name == "back") {
    Glyph(cr, nullptr, with(Arrow), 16);
  } else if (name == "danger") {
    // Set before Glyph so that its save carries the round corners into all three passes;
    // WarningEdge sets no join itself.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Glyph(cr, with(Exclamation), with(WarningEdge), 9);
  } else if (name == "close") {
    Glyph(cr, nullptr, with(Cross), 18);
  } else {
    throw std::out_of_range("[UiKitArt] unknown icon " + name);
  }
  return canvas.ToBitmap();
}

}  // namespace art
