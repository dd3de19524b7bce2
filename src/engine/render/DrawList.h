#pragma once
// What a frame draws, back to front: one command per visible graphic, with its world
// matrix, final colour, clip and fill. Both renderers build it the same way, and tests
// read it to check what would appear on screen.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

class Graphic;
class Scene;
class Sprite;

struct DrawCommand {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  const Graphic* graphic = nullptr;  // only for looking a command up; valid while the scene is unchanged
  Matrix2D world;                    // local units -> screen pixels (y up)
  Rect rect;                         // what is drawn, in local units
  Vector2 quad[4];                   // rect corners on screen: bottom-left, top-left, top-right, bottom-right
  Color color;                       // colour times tint, alpha times every CanvasGroup above
  bool clipped = false;
  Rect clip;  // screen pixels, y up

  // Images: a null sprite draws a plain rectangle of the colour.
  std::shared_ptr<Sprite> sprite;
  ImageFill fill;

  // Texts.
  std::string text;
  TextStyle textStyle;
  float pixelScale = 1;  // screen pixels per local unit, for sizing the font

  bool mirrored() const { return world.Determinant() < 0; }
};

class DrawList {
 public:
  // Lays out the canvases, then collects every active, enabled, visible graphic.
  void Build(Scene& scene);
  void Clear() { _commands.clear(); }

  const std::vector<DrawCommand>& commands() const { return _commands; }
  size_t size() const { return _commands.size(); }
  const DrawCommand* Find(const Graphic* graphic) const;

 private:
  std::vector<DrawCommand> _commands;
};

}  // namespace engine
