// Component's routines and delayed calls live with the scheduler that runs them, so the
// scene knows nothing of routines.

#include <stdexcept>

#include "engine/routine/Scheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"

namespace engine {
namespace {
// The scheduler of the engine the object belongs to.
Scheduler& SchedulerOf(const Component& component) {
  Scheduler* s = component.gameObject().scene().services().Find<Scheduler>();
  if (!s) throw std::logic_error("no scheduler is running");
  return *s;
}
}  // namespace

RoutineId Component::StartCoroutine(Routine routine) {
  if (!_gameObject->activeInHierarchy()) return {};  // an inactive object cannot run routines
  return SchedulerOf(*this).Start(handle(), this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { SchedulerOf(*this).Stop(id); }
void Component::StopAllCoroutines() { SchedulerOf(*this).StopAll(handle(), this); }

void Component::Invoke(const std::string& name, std::function<void()> call, float delaySeconds) {
  SchedulerOf(*this).Invoke(handle(), this, name, std::move(call), delaySeconds);
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> call, float delaySeconds,
                                float rateSeconds) {
  SchedulerOf(*this).Invoke(handle(), this, name, std::move(call), delaySeconds, rateSeconds);
}

void Component::CancelInvoke(const std::string& name) { SchedulerOf(*this).CancelInvoke(handle(), this, &name); }
void Component::CancelInvoke() { SchedulerOf(*this).CancelInvoke(handle(), this, nullptr); }

bool Component::IsInvoking(const std::string& name) const {
  return SchedulerOf(*this).IsInvoking(handle(), this, name);
}

}  // namespace engine
