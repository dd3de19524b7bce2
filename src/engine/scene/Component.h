#pragma once
// Base of every behaviour attached to a scene object. The hooks follow the engine's frame
// order; inactive objects and disabled components receive none of them.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/scene/Handle.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Routine;
struct RoutineId;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const { return *_transform; }
  ObjectHandle handle() const;
  template <class T>
  Ref<T> RefTo(T* self) const {
    return Ref<T>(handle(), self);
  }

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Routines and delayed calls owned by this component's object: they stop when the
  // object is destroyed or deactivated.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  void Invoke(const std::string& name, std::function<void()> call, float delaySeconds);
  void InvokeRepeating(const std::string& name, std::function<void()> call, float delaySeconds, float rateSeconds);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The frame hooks a component does not override tell the scene so when first called, and
  // the scene stops calling them.
  virtual void Update() { HookUnused(kUpdateHook); }
  virtual void FixedUpdate() { HookUnused(kFixedUpdateHook); }
  virtual void LateUpdate() { HookUnused(kLateUpdateHook); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

 protected:
  // A component the canvas lays out (the RectTransform) says so as it is made: each
  // transform then knows whether anything below it is laid out, and the layout walk passes
  // over the subtrees that hold nothing of the kind (alien rigs, effects).
  struct LaidOut {};
  explicit Component(LaidOut) : _laidOut(true) {}

 private:
  friend class Scene;
  friend class GameObject;
  static constexpr uint8_t kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4;
  static constexpr uint8_t kAllHooks = kUpdateHook | kFixedUpdateHook | kLateUpdateHook;
  void HookUnused(uint8_t hook);
  // The frame hooks T leaves as they are here, as far as its type tells: such components
  // never enter the hook lists. Where the type cannot tell (an override out of reach), the
  // first call finds out.
  template <class T>
  static constexpr uint8_t UnusedHooksOf() {
    using Hook = void (Component::*)();
    uint8_t unused = 0;
    if constexpr (requires { &T::Update; })
      if constexpr (std::is_same_v<decltype(&T::Update), Hook>) unused |= kUpdateHook;
    if constexpr (requires { &T::FixedUpdate; })
      if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Hook>) unused |= kFixedUpdateHook;
    if constexpr (requires { &T::LateUpdate; })
      if constexpr (std::is_same_v<decltype(&T::LateUpdate), Hook>) unused |= kLateUpdateHook;
    return unused;
  }
  GameObject* _gameObject = nullptr;
  Transform* _transform = nullptr;  // the object's, kept here so asking costs no call
  uint8_t _unusedHooks = 0;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableNotified = false;  // OnEnable sent and OnDisable not yet
  bool _startQueued = false;
  bool _laidOut = false;
};

}  // namespace engine
