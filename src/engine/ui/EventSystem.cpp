/*
 * Turns the pointer's down and up into presses, releases and clicks on buttons. A raycast over the
 * walked UI picks the last graphic hit, and the nearest enabled button on its object or above gets
 * the event. The held button is kept per engine between the down and the up, which may be many
 * frames apart.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiWalker.h"

namespace engine {
namespace {

struct PressState {
  // Cleared by the button when it is disabled or destroyed, so it never outlives it.
  Ref<Button> pressed;
};

PressState* FindPressState() {
  Services* services = Services::Current();
  return services ? &services->Get<PressState>() : nullptr;
}

}  // namespace

Graphic* EventSystem::RaycastTop(Scene& scene, Vector2 screen) {
  Graphic* top = nullptr;
  UiWalker::Walk(scene, [&](GameObject& object, const UiState& state) {
    if (!state.blocksRaycasts) return;
    if (state.clipped && !state.clip.Contains(screen)) return;
    std::vector<Graphic*> graphics;
    object.GetComponents(graphics);
    for (Graphic* g : graphics) {
      // Later hits replace earlier ones, which relies on the walk visiting graphics from back to
      // front.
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

Button* EventSystem::pressed() {
  PressState* state = FindPressState();
  return state ? state->pressed.get() : nullptr;
}

void EventSystem::Forget(Button* button) {
  PressState* state = FindPressState();
  if (state && state->pressed.raw() == button) state->pressed.Reset();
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
  Ref<Button>& held = Services::Require("EventSystem").Get<PressState>().pressed;
  Button* under = ButtonFor(RaycastTop(Input::mousePosition()));
  // The down is handled before the up, so a press and release within one frame still make a click.
  if (down) {
    // A second down with no up in between releases the old button without clicking it.
    if (Button* old = held.get()) old->OnPointerUp();
    held.Reset();
    if (under && under->IsInteractable()) {
      under->OnPointerDown();
      held = under->RefTo(under);
    }
  }
  if (up) {
    Button* pressedButton = held.get();
    // Cleared before Click, so that listeners asking for the held button already find none.
    held.Reset();
    if (!pressedButton) return;
    pressedButton->OnPointerUp();
    if (pressedButton == under) pressedButton->Click();
  }
}

}  // namespace engine
