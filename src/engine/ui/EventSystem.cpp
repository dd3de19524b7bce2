#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiWalker.h"

namespace engine {
namespace {

// Cleared by the button when it is disabled or destroyed, so it never outlives it.
Ref<Button> g_pressed;

}  // namespace

Graphic* EventSystem::RaycastTop(Scene& scene, Vector2 screen) {
  Graphic* top = nullptr;
  UiWalker::Walk(scene, [&](GameObject& object, const UiState& state) {
    if (!state.blocksRaycasts) return;
    if (state.clipped && !state.clip.Contains(screen)) return;
    std::vector<Graphic*> graphics;
    object.GetComponents(graphics);
    for (Graphic* g : graphics) {
      if (g->enabled() && g->raycastTarget() && g->Contains(screen)) top = g;
    }
  });
  return top;
}

Graphic* EventSystem::RaycastTop(Vector2 screen) {
  Scene* scene = Scene::Current();
  return scene ? RaycastTop(*scene, screen) : nullptr;
}

bool EventSystem::IsPointerOverUi() { return RaycastTop(Input::mousePosition()) != nullptr; }

Button* EventSystem::pressed() { return g_pressed.get(); }

void EventSystem::Forget(Button* button) {
  if (g_pressed.raw() == button) g_pressed.Reset();
}

Button* EventSystem::ButtonFor(Graphic* target) {
  if (!target) return nullptr;
  for (Transform* t = &target->transform(); t; t = t->parent()) {
    if (auto* b = t->gameObject().GetComponent<Button>(); b && b->enabled()) return b;
  }
  return nullptr;
}

void EventSystem::Process() {
  const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
  if (!down && !up) return;
  Button* under = ButtonFor(RaycastTop(Input::mousePosition()));
  if (down) {
    if (Button* old = g_pressed.get()) old->OnPointerUp();
    g_pressed.Reset();
    if (under && under->IsInteractable()) {
      under->OnPointerDown();
      g_pressed = under->RefTo(under);
    }
  }
  if (up) {
    Button* pressedButton = g_pressed.get();
    g_pressed.Reset();
    if (!pressedButton) return;
    pressedButton->OnPointerUp();
    if (pressedButton == under) pressedButton->Click();
  }
}

}  // namespace engine
