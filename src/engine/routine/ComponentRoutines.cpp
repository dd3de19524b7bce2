// Component's routines and delayed calls live with the scheduler that runs them, so the
// scene knows nothing of routines.

#include <stdexcept>

#include "engine/routine/Scheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
Scheduler& RequireScheduler() {
  Scheduler* s = Scheduler::Current();
  if (!s) throw std::logic_error("no scheduler is running");
  return *s;
}
}  // namespace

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
