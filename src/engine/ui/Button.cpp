/*
 * Keeps the press state of a click target and the listeners that a click runs. Pressing shades the
 * target graphic and releasing sets its tint back to white; both are guarded by the pressed flag,
 * so a repeated call changes nothing. Turning the button off takes the same release path, and a
 * click checks interactability anew before the listeners run.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
constexpr float kPressedShade = 0.78f;
}

int ButtonClickedEvent::AddListener(std::function<void()> listener) {
  int id = _nextId++;
  _listeners.emplace_back(id, std::move(listener));
  return id;
}

void ButtonClickedEvent::RemoveListener(int id) {
  std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
}

void ButtonClickedEvent::Invoke() {
  // The copy keeps the loop valid when a listener adds or removes others; one removed during the
  // call still runs this time.
  auto snapshot = _listeners;
  for (auto& [id, listener] : snapshot) {
    if (listener) listener();
  }
}

void Button::SetInteractable(bool on) {
  _interactable = on;
  if (!on) OnPointerUp();
}

bool Button::IsInteractable() const {
  if (!_interactable || !isActiveAndEnabled()) return false;
  for (Transform* t = &transform(); t; t = t->parent()) {
    std::vector<CanvasGroup*> groups;
    t->gameObject().GetComponents(groups);
    for (CanvasGroup* g : groups) {
      if (g->enabled() && (!g->interactable() || !g->blocksRaycasts())) return false;
    }
  }
  return true;
}

Graphic* Button::targetGraphic() const { return _target ? _target.get() : gameObject().GetComponent<Graphic>(); }

void Button::SetTargetGraphic(Graphic* graphic) {
  bool wasPressed = _pressed;
  // Released on the old graphic first, so that its tint is restored before the new one takes the
  // shade.
  OnPointerUp();
  _target = graphic ? graphic->RefTo(graphic) : Ref<Graphic>();
  if (wasPressed) OnPointerDown();
}

void Button::OnPointerDown() {
  if (_pressed) return;
  _pressed = true;
  if (Graphic* g = targetGraphic()) g->SetTint({kPressedShade, kPressedShade, kPressedShade, 1});
}

void Button::OnPointerUp() {
  if (!_pressed) return;
  _pressed = false;
  if (Graphic* g = targetGraphic()) g->SetTint(Color::white());
}

void Button::OnDisable() {
  OnPointerUp();
  EventSystem::Forget(this);
}

void Button::Click() {
  if (IsInteractable()) _onClick.Invoke();
}

}  // namespace engine
