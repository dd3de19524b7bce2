/*
 * Visits the scene tree parent first, passing each object a copy of the inherited state so
 * siblings can't affect one another.
 */
#include "engine/ui/UiWalker.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

namespace engine {

void UiWalker::Walk(Scene& scene, const Visit& visit) {
  // Roots may be created by a visit (a tooltip, a test); walk the ones present now.
  std::vector<Transform*> roots = scene.roots();
  for (Transform* root : roots) Walk(root->gameObject(), UiState{}, visit);
}

void UiWalker::Walk(GameObject& object, const UiState& above, const Visit& visit) {
  // Returning here skips the whole subtree, not just this object.
  if (!object.activeSelf() || object.IsDestroying()) return;
  UiState state = above;
  std::vector<CanvasGroup*> groups;
  object.GetComponents(groups);
  for (CanvasGroup* g : groups) {
    if (!g->enabled()) continue;
    // Nested groups at 0.5 and 0.5 give 0.25.
    state.alpha *= g->alpha();
    state.interactable = state.interactable && g->interactable();
    state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts();
  }
  // Comes after the object's own groups but before its own mask, which clips only the children.
  visit(object, state);

  if (auto* mask = object.GetComponent<Mask>(); mask && mask->enabled()) {
    Rect clip = mask->ScreenClip();
    // The first mask sets the clip, since the default rect is empty; deeper ones can only narrow
    // it.
    state.clip = state.clipped ? Rect::Intersect(state.clip, clip) : clip;
    state.clipped = true;
  }
  std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) Walk(child->gameObject(), state, visit);
}

}  // namespace engine
