/*
 * Gives a graphic its local rectangle and tests world points against it in local space.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Rect Graphic::localRect() const {
  if (auto* rt = rectTransform()) return rt->rect();
  return naturalRect();
}

bool Graphic::Contains(Vector2 world) const {
  Matrix2D m = transform().WorldMatrix();
  // Zero scale flattens the object and leaves no inverse, so nothing can hit it.
  if (std::fabs(m.Determinant()) < 1e-12f) return false;
  return localRect().Contains(m.Inverse().Apply(world));
}

}  // namespace engine
