#include "engine/scene/Component.h"

#include <stdexcept>

#include "engine/routine/Scheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
Scheduler& RequireScheduler() {
  Scheduler* s = Scheduler::Current();
  if (!s) throw std::logic_error("no scheduler is running");
  return *s;
}
}  // namespace

Transform& Component::transform() const { return _gameObject->transform(); }
ObjectHandle Component::handle() const { return _gameObject->handle(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (Scene* s = Scene::Current()) s->ComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return _enabled && _gameObject->activeInHierarchy(); }

RoutineId Component::StartCoroutine(Routine routine) {
  if (!_gameObject->activeInHierarchy()) return {};  // an inactive object cannot run routines
  return RequireScheduler().Start(handle(), this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { RequireScheduler().Stop(id); }
void Component::StopAllCoroutines() { RequireScheduler().StopAll(handle(), this); }

void Component::Invoke(const std::string& name, std::function<void()> call, float delaySeconds) {
  RequireScheduler().Invoke(handle(), this, name, std::move(call), delaySeconds);
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> call, float delaySeconds,
                                float rateSeconds) {
  RequireScheduler().Invoke(handle(), this, name, std::move(call), delaySeconds, rateSeconds);
}

void Component::CancelInvoke(const std::string& name) { RequireScheduler().CancelInvoke(handle(), this, &name); }
void Component::CancelInvoke() { RequireScheduler().CancelInvoke(handle(), this, nullptr); }

bool Component::IsInvoking(const std::string& name) const {
  return RequireScheduler().IsInvoking(handle(), this, name);
}

}  // namespace engine
