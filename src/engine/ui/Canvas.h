#pragma once
// The root of the UI: a design area of 750 x 1334 units, origin at the centre, y up,
// scaled to fit the screen and centred (letterboxed). The canvas object's own transform
// carries the scale and the offset, so world positions under it are screen pixels
// (origin bottom-left, y up) while children's local positions are design units.
//
// Once per frame, in its Update (the canvas sits on a root object, so this runs before
// the Update of anything under it), the canvas applies its layout, and the first active
// root canvas routes the pointer to the buttons (see EventSystem).

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Scene;

class Canvas : public Component {
 public:
  static constexpr float kDesignWidth = 750;
  static constexpr float kDesignHeight = 1334;

  // The first canvas of the engine in use that woke up (until it is destroyed).
  static Canvas* main();

  // The pixel size every canvas of the engine in use fits into; the renderer sets it from
  // its window. Until then the engine's configured window size is used.
  static void SetScreenSize(int width, int height);
  static Vector2 screenSize();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Fits the design area into a window of this many pixels.
  void UpdateScale(int windowWidth, int windowHeight);
  float scaleFactor() const { return _scale; }
  // The design area on screen, in pixels; the letterbox bars lie outside it.
  Rect screenRect() const;
  static constexpr Rect designRect() { return {-kDesignWidth / 2, -kDesignHeight / 2, kDesignWidth, kDesignHeight}; }

  // Screen pixels (bottom-left origin) <-> design units (centre origin).
  Vector2 ScreenToCanvas(Vector2 screen) const;
  Vector2 CanvasToScreen(Vector2 canvas) const;

  // Places every RectTransform under the canvas, parents before children.
  void ApplyLayout();
  // Layout of every root canvas of the scene; the renderers call this before drawing.
  static void ApplyAllLayouts(Scene& scene);
  static Canvas* FirstRootCanvas();

 private:
  void FollowScreen();

  float _scale = 1;
  Vector2 _window{kDesignWidth, kDesignHeight};
  unsigned _screenVersion = 0;
};

}  // namespace engine
