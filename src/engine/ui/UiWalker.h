#pragma once
// Walks active objects in draw order (depth first, children in sibling order) and hands
// each one the state inherited from above it: the product of CanvasGroup alphas, the
// clip of every Mask above, and the pointer gates of the groups. Drawing and pointer
// routing both use it, so what is hit is exactly what is drawn.

#include <functional>

#include "engine/ui/Rect.h"

namespace engine {

class GameObject;
class Scene;

struct UiState {
  float alpha = 1;
  bool clipped = false;
  Rect clip;  // screen pixels, y up; meaningful when clipped
  bool blocksRaycasts = true;
  bool interactable = true;
};

class UiWalker {
 public:
  using Visit = std::function<void(GameObject&, const UiState&)>;

  static void Walk(Scene& scene, const Visit& visit);
  static void Walk(GameObject& root, const UiState& above, const Visit& visit);
};

}  // namespace engine
