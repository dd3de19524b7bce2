/*
 * Works out an image's size, fill settings and the rectangle its sprite is drawn into.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/resources/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
  if (!_sprite) return;
  if (auto* rt = rectTransform()) {
    rt->SetSize({static_cast<float>(_sprite->width()), static_cast<float>(_sprite->height())});
  }
}

void Image::SetFillMethod(FillMethod method) {
  // Setting the same method again must not reset an origin chosen by the caller.
  if (method == _fill.method) return;
  _fill.method = method;
  // Origin numbers mean different edges per method, so the old one can't carry over.
  _fill.origin = method == FillMethod::Horizontal ? ImageFill::kLeft : ImageFill::kTop;
}

void Image::SetFillAmount(float amount) { _fill.amount = std::clamp(amount, 0.0f, 1.0f); }

Rect Image::naturalRect() const {
  if (!_sprite) return {};
  float w = static_cast<float>(_sprite->width()), h = static_cast<float>(_sprite->height());
  Vector2 p = _sprite->pivot();
  return {-p.x * w, -p.y * h, w, h};
}

Rect Image::drawRect() const {
  Rect r = localRect();
  if (!_preserveAspect || !_sprite || _sprite->width() <= 0 || _sprite->height() <= 0 || r.Empty()) return r;
  float aspect = static_cast<float>(_sprite->width()) / static_cast<float>(_sprite->height());
  Vector2 c = r.center();
  float w = r.width, h = r.height;
  // A 200x100 rect with a square sprite has 2 > 1, so the width drops to 100 and x moves in by 50.
  if (w / h > aspect) {
    w = h * aspect;
  } else {
    h = w / aspect;
  }
  return {c.x - w / 2, c.y - h / 2, w, h};
}

}  // namespace engine
