/*
 * Passes changes of a component's enabled flag and its unused hooks on to the scene.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

ObjectHandle Component::handle() const { return _gameObject->handle(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (_gameObject) _gameObject->scene().ComponentEnabledChanged(*this);
}

// Each hook is reported once: with bit 1 already set, a second report of 1 returns early.
void Component::HookUnused(uint8_t hook) {
  if (_unusedHooks & hook) return;
  _unusedHooks |= hook;
  if (_gameObject) _gameObject->scene().HookUnused(*this, hook);
}

bool Component::isActiveAndEnabled() const { return _enabled && _gameObject->activeInHierarchy(); }

}  // namespace engine
