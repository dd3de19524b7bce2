#pragma once
// Owns every scene object, hands out generational handles and runs the component hooks
// in hierarchy order. Structural changes made while the scene is being walked (new
// objects, destruction, reparenting) take effect safely: walks go over a snapshot and
// destruction waits for the end of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Services;

// Told about objects leaving the live scene, so that tweens, routines and bodies that
// belong to them can die with them.
class SceneObserver {
 public:
  virtual ~SceneObserver() = default;
  virtual void OnObjectDeactivated(GameObject& /*object*/) {}
  virtual void OnObjectDestroyed(GameObject& /*object*/) {}
};

class Scene {
 public:
  // The scene of the engine that owns `services`; it registers there while it lives.
  explicit Scene(Services& services);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene of the engine in use on this thread, or null.
  static Scene* Current();
  Services& services() const { return _services; }

  GameObject* CreateObject(std::string name, Transform* parent);
  GameObject* Resolve(ObjectHandle handle) const;
  const std::vector<Transform*>& roots() const { return _roots; }
  size_t objectCount() const { return _liveCount; }

  void Destroy(GameObject* object, float delaySeconds, float now);
  // Destroys at once, running OnDisable/OnDestroy; for shutdown and tools only.
  void DestroyImmediate(GameObject* object);
  void DestroyAll();

  // Frame phases, called by the engine in its fixed order.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed(float now);

  // Active objects in hierarchy order (depth first, children in sibling order).
  void CollectActive(std::vector<GameObject*>& out) const;

  void AddObserver(SceneObserver* observer);
  void RemoveObserver(SceneObserver* observer);

  // Internal notifications from GameObject, Transform and Component.
  void ComponentAttached(Component& component);
  void ActivationChanged(GameObject& object, bool nowActive);
  void ComponentEnabledChanged(Component& component);
  void Reparent(Transform& child, Transform* newParent, int index);
  // A component found it does not use a frame hook.
  void HookUnused(Component& component, uint8_t hook);

 private:
  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };
  struct DelayedDestroy {
    ObjectHandle handle;
    float due;
  };

  void EnableTree(GameObject& object);
  void DisableTree(GameObject& object);
  void MarkDestroying(GameObject& object);
  void DestroyNow(GameObject& object);
  void FreeTree(GameObject& object);
  // Adds `delta` to the laid-out count of `from` and every transform above it.
  void CountLaidOut(Transform* from, int64_t delta);
  // Adds `sign` times the hook counts of `counts` to `from` and every transform above it.
  void CountHooks(Transform* from, const uint32_t (&counts)[3], int sign);
  // The active components in hierarchy order that may use the hook, by a walk that passes
  // over inactive subtrees and those where no component does.
  template <class Entry>
  void CollectHooked(uint8_t bit, std::vector<Entry>& out) const;
  // The components a frame hook goes to, in hierarchy order, kept until the scene's shape
  // changes (objects made, moved, switched on or off, components added), so a frame does
  // not walk the scene for each hook. Destruction leaves the shape: the entries of a
  // destroyed object no longer resolve and are passed over. A field where aliens come and
  // go changes shape nearly every frame, so building a list visits only the subtrees that
  // hold a component using the hook (an alien, not the parts of its rig).
  struct HookList {
    struct Entry {
      Component* component;
      ObjectHandle object;
    };
    std::vector<Entry> entries;
    uint64_t shape = 0;  // the hook's _shapes entry when built
  };
  template <class Hook>
  void RunHook(HookList& list, uint8_t bit, Hook hook);
  // The lists of the hooks some component of the changed part may use.
  void ShapeChanged(const uint32_t (&hooks)[3]) {
    for (size_t k = 0; k < 3; ++k)
      if (hooks[k] > 0) ++_shapes[k];
  }

  Services& _services;
  std::vector<Slot> _slots;
  std::vector<uint32_t> _free;
  std::vector<Transform*> _roots;
  size_t _liveCount = 0;
  std::vector<ObjectHandle> _destroyQueue;
  std::vector<DelayedDestroy> _delayed;
  std::vector<std::pair<ObjectHandle, Component*>> _startQueue;
  std::vector<SceneObserver*> _observers;
  // Bumped whenever an object's activity in the hierarchy may have changed; lets a walk
  // skip re-checking activity up the parent chain when nothing moved.
  uint64_t _activityVersion = 0;
  uint64_t _shapes[3] = {1, 1, 1};  // by hook index
  HookList _fixedUpdates, _updates, _lateUpdates;
};

}  // namespace engine
