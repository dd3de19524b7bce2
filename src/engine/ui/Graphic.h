#pragma once
// Something drawn on the canvas: a colour (with alpha) and whether it catches the
// pointer. Graphics are drawn in hierarchy order, so later siblings cover earlier ones.

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  Color color() const { return _color; }
  void SetColor(Color color) { _color = color; }
  void SetAlpha(float alpha) { _color.a = alpha; }
  // A multiplier owned by the UI itself (a pressed button's shade), kept apart from
  // the colour the game sets.
  Color tint() const { return _tint; }
  void SetTint(Color tint) { _tint = tint; }

  // Raycast targets catch the pointer (and hide what lies below them from it), even
  // when fully transparent.
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on) { _raycastTarget = on; }

  RectTransform* rectTransform() const;
  // The area drawn and hit, in the object's local units: the RectTransform's rect,
  // or what the graphic itself says when there is none.
  virtual Rect localRect() const;
  // Whether a world point (screen pixels under a canvas) falls on this graphic.
  bool Contains(Vector2 world) const;

 protected:
  virtual Rect naturalRect() const { return {}; }

 private:
  Color _color = Color::white();
  Color _tint = Color::white();
  bool _raycastTarget = true;
};

}  // namespace engine
