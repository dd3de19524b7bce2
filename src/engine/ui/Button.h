#pragma once
// A click target: the pointer must go down and come up again on the same button, while
// it is interactable, no CanvasGroup above it is non-interactable or lets the pointer
// through, and nothing drawn above it covers the point. The graphics of the button's
// object and of its children catch the pointer for it. While held, the target graphic
// is shaded darker (without touching its colour).

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

class Graphic;

class ButtonClickedEvent {
 public:
  // The id removes the listener again.
  int AddListener(std::function<void()> listener);
  void RemoveListener(int id);
  void RemoveAllListeners() { _listeners.clear(); }
  size_t listenerCount() const { return _listeners.size(); }
  // Listeners run in the order added; adding or removing during the call affects the next.
  void Invoke();

 private:
  std::vector<std::pair<int, std::function<void()>>> _listeners;
  int _nextId = 1;
};

class Button : public Component {
 public:
  ButtonClickedEvent& onClick() { return _onClick; }

  bool interactable() const { return _interactable; }
  void SetInteractable(bool on);
  // Interactable, enabled, active, and not disabled by a CanvasGroup above it.
  bool IsInteractable() const;

  // The graphic tinted while pressed: the first graphic on the button's object unless set.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  bool isPressed() const { return _pressed; }

  // Pointer routing (EventSystem) calls these.
  void OnPointerDown();
  void OnPointerUp();
  void Click();

  void OnDisable() override;

 private:
  ButtonClickedEvent _onClick;
  bool _interactable = true;
  bool _pressed = false;
  Ref<Graphic> _target;
};

}  // namespace engine
