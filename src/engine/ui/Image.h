#pragma once
// A sprite (or a plain rectangle when there is none) tinted by the graphic's colour,
// drawn whole or partly filled: horizontally from the left or right edge, or radially
// through 360 degrees, clockwise from the top by default.

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Radial360 };

struct ImageFill {
  // Horizontal: 0 fills from the left, 1 from the right.
  // Radial360: where the sweep starts: 0 bottom, 1 right, 2 top, 3 left.
  static constexpr int kLeft = 0, kRight = 1;
  static constexpr int kBottom = 0, kRadialRight = 1, kTop = 2, kRadialLeft = 3;

  ImageType type = ImageType::Simple;
  FillMethod method = FillMethod::Radial360;
  int origin = kTop;
  bool clockwise = true;
  float amount = 1;
};

class Image : public Graphic {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }

  bool preserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool on) { _preserveAspect = on; }
  // Sizes the RectTransform (when there is one) to the sprite's pixels.
  void SetNativeSize();

  ImageType type() const { return _fill.type; }
  void SetType(ImageType type) { _fill.type = type; }
  FillMethod fillMethod() const { return _fill.method; }
  void SetFillMethod(FillMethod method);
  int fillOrigin() const { return _fill.origin; }
  void SetFillOrigin(int origin) { _fill.origin = origin; }
  bool fillClockwise() const { return _fill.clockwise; }
  void SetFillClockwise(bool clockwise) { _fill.clockwise = clockwise; }
  float fillAmount() const { return _fill.amount; }
  void SetFillAmount(float amount);
  const ImageFill& fill() const { return _fill; }

  // The rect the sprite is drawn into: the graphic's rect, shrunk to the sprite's
  // aspect about its centre when preserveAspect is on.
  Rect drawRect() const;

 protected:
  // Without a RectTransform the sprite shows at its pixel size around its pivot.
  Rect naturalRect() const override;

 private:
  std::shared_ptr<Sprite> _sprite;
  bool _preserveAspect = false;
  ImageFill _fill;
};

}  // namespace engine
