#pragma once
// A UTF-8 message drawn in the graphic's colour, sized in design units, aligned in its
// rect, optionally wrapped to the rect's width and shrunk until it fits (best fit).
// Lines that do not fit otherwise overflow the rect rather than being cut.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  float fontSize = 32;  // design units
  bool bold = false;
  HorizontalAlign hAlign = HorizontalAlign::Center;
  VerticalAlign vAlign = VerticalAlign::Middle;
  bool wrap = false;
  bool bestFit = false;
  float minFontSize = 10;
  bool outline = false;
  Color outlineColor = Color::black();
  float outlineThickness = 2;  // design units
  float lineSpacing = 1;
};

class Text : public Graphic {
 public:
  const std::string& text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }

  const TextStyle& style() const { return _style; }
  TextStyle& style() { return _style; }

  float fontSize() const { return _style.fontSize; }
  void SetFontSize(float size) { _style.fontSize = size; }
  bool bold() const { return _style.bold; }
  void SetBold(bool bold) { _style.bold = bold; }
  void SetAlignment(HorizontalAlign h, VerticalAlign v) {
    _style.hAlign = h;
    _style.vAlign = v;
  }
  void SetWrap(bool wrap) { _style.wrap = wrap; }
  void SetBestFit(bool on, float minFontSize = 10) {
    _style.bestFit = on;
    _style.minFontSize = minFontSize;
  }
  void SetOutline(Color color, float thickness) {
    _style.outline = true;
    _style.outlineColor = color;
    _style.outlineThickness = thickness;
  }
  void ClearOutline() { _style.outline = false; }

 private:
  std::string _text;
  TextStyle _style;
};

}  // namespace engine
