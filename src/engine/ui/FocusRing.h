#pragma once
// The frame drawn around the button that keys and pads would press: a white band inside a
// dark one, so it reads on light and dark screens alike and is not taken for the game's own
// gold selection marks, pulsing gently. It lives on a canvas of its own that is kept last
// among the scene's roots, above every screen and ad. It never catches the pointer.

#include "engine/scene/Handle.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;

class FocusRing {
 public:
  static constexpr const char* kName = "FocusRing";
  // Design units between the button's edge and the inner band.
  static constexpr float kGap = 6;
  static constexpr float kInnerBand = 8;
  static constexpr float kOuterBand = 4;

  // Frames a rect given in screen pixels; built on first use.
  void Show(const Rect& screen, float pulse);
  void Hide();
  bool visible() const;
  // The framed rect in screen pixels while visible.
  const Rect& framed() const { return _framed; }

 private:
  GameObject* Build();

  ObjectHandle _root;
  Rect _framed;
};

}  // namespace engine
