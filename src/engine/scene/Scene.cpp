/*
 * Keeps objects in reusable slots and takes their components through waking, enabling, starting,
 * frame hooks and destruction. Attaching, moving and destroying objects adjust counts of hook
 * users and laid-out objects up the parent chain, which let the hook walks skip whole subtrees.
 * Two kinds of version number drive RunHook: the shapes say when a cached list must be rebuilt,
 * the activity version when parents must be checked again. RunHook passes over components that
 * RunStarts has not started, and objects given to Destroy stay resolvable until FlushDestroyed
 * frees them.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/services/Services.h"

namespace engine {

Scene::Scene(Services& services) : _services(services) { _services.Set<Scene>(this); }

Scene::~Scene() {
  // Objects go while the scene is still registered, so their last hooks can still find it in the
  // services.
  DestroyAll();
  _services.Unset<Scene>(this);
}

Scene* Scene::Current() {
  Services* services = Services::Current();
  return services ? services->Find<Scene>() : nullptr;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  uint32_t slot;
  if (!_free.empty()) {
    slot = _free.back();
    _free.pop_back();
  } else {
    slot = static_cast<uint32_t>(_slots.size());
    _slots.push_back({});
  }
  // FreeTree raised the generation of a reused slot, so old handles to it fail. If slot 4 was
  // freed at generation 1, the new object gets {5, 2} and {5, 1} resolves to null.
  ObjectHandle handle{slot + 1, _slots[slot].generation};
  _slots[slot].object.reset(new GameObject(*this, std::move(name), handle));
  GameObject* object = _slots[slot].object.get();
  ++_liveCount;
  // An object without components changes no hook list.
  if (parent) {
    parent->_children.push_back(&object->_transform);
    object->_transform._parent = parent;
  } else {
    _roots.push_back(&object->_transform);
  }
  return object;
}

// An object marked as destroying still resolves; only FreeTree, by emptying the slot and raising
// its generation, cuts its handles off.
GameObject* Scene::Resolve(ObjectHandle handle) const {
  if (handle.index == 0 || handle.index > _slots.size()) return nullptr;
  const Slot& s = _slots[handle.index - 1];
  if (s.generation != handle.generation) return nullptr;
  return s.object.get();
}

namespace {
// Turns a mask with exactly one bit set into an array index: 4 gives 2. A zero mask would give 8,
// past the three counters.
size_t HookIndex(uint8_t hook) { return static_cast<size_t>(std::countr_zero(hook)); }
}  // namespace

void Scene::ComponentAttached(Component& c) {
  GameObject& o = c.gameObject();
  uint32_t hooks[3] = {};
  // Stops at the first bit outside kAllHooks, so the hook bits must run without gaps from the
  // lowest one. A hook counts as used unless the component has it marked as unused.
  for (uint8_t bit = 1; bit & Component::kAllHooks; bit <<= 1)
    if (!(c._unusedHooks & bit)) hooks[HookIndex(bit)] = 1;
  CountHooks(&o._transform, hooks, 1);
  o._transform._hooksHere[0] += hooks[0];
  o._transform._hooksHere[1] += hooks[1];
  o._transform._hooksHere[2] += hooks[2];
  ShapeChanged(hooks);
  // Just the first laid-out component is counted, which makes _laidOutBelow a number of objects,
  // not of components.
  if (c._laidOut && !o._transform._laidOut) {
    o._transform._laidOut = &c;
    CountLaidOut(&o._transform, 1);
  }
  // On an inactive object the component is counted but not awoken; EnableTree wakes it when the
  // object is switched on.
  if (!o.activeInHierarchy()) return;
  c._awoken = true;
  c.Awake();
  // Awake may have disabled the component, switched the object off or already caused OnEnable, so
  // every flag is read again after it.
  if (c._enabled && !c._enableNotified && o.activeInHierarchy()) {
    c._enableNotified = true;
    c.OnEnable();
  }
  if (c._enabled && !c._started && !c._startQueued) {
    c._startQueued = true;
    _startQueue.emplace_back(o.handle(), &c);
  }
}

void Scene::EnableTree(GameObject& root) {
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // A child switched off by itself stays off with all below it when an ancestor comes on.
    if (!o->_activeSelf) continue;
    // Components may add components from their hooks; walk by index.
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component& c = *o->_components[i];
      // A hook may have switched off this object or an ancestor, and the remaining components must
      // then not be enabled.
      if (!o->activeInHierarchy()) break;
      if (!c._awoken) {
        c._awoken = true;
        c.Awake();
      }
      if (c._enabled && !c._enableNotified) {
        // Set before the call, so a hook that switches things again does not get a second OnEnable
        // for the same activation.
        c._enableNotified = true;
        c.OnEnable();
      }
      if (c._enabled && !c._started && !c._startQueued) {
        c._startQueued = true;
        _startQueue.emplace_back(o->handle(), &c);
      }
    }
    auto& ch = o->_transform._children;
    // Pushed in reverse because the stack pops the last one first; siblings are thus visited in
    // order.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
}

void Scene::DisableTree(GameObject& root) {
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // The root is exempt since its own flag may already be off when the switch is reported. Other
    // inactive objects were disabled earlier, along with their subtrees.
    if (!o->_activeSelf && o != &root) continue;
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component& c = *o->_components[i];
      if (c._enableNotified) {
        c._enableNotified = false;
        c.OnDisable();
      }
    }
    for (auto* obs : _observers) obs->OnObjectDeactivated(*o);
    auto& ch = o->_transform._children;
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
}

void Scene::ActivationChanged(GameObject& object, bool nowActive) {
  // Only components that use a hook are in the lists: switching a part that holds none
  // (an alien's danger marks) leaves them as they are.
  const uint32_t(&hooks)[3] = object._transform._hooksBelow;
  // Raised before any hook below runs, so a RunHook walk already under way starts checking parents
  // again.
  if (hooks[0] + hooks[1] + hooks[2] > 0) ++_activityVersion;
  ShapeChanged(hooks);
  if (nowActive)
    EnableTree(object);
  else
    DisableTree(object);
}

void Scene::ComponentEnabledChanged(Component& c) {
  // Nothing is lost by returning here: EnableTree reads _enabled when the object becomes active.
  if (!c.gameObject().activeInHierarchy()) return;
  if (c._enabled) {
    if (!c._awoken) {
      c._awoken = true;
      c.Awake();
    }
    if (!c._enableNotified) {
      c._enableNotified = true;
      c.OnEnable();
    }
    if (!c._started && !c._startQueued) {
      c._startQueued = true;
      _startQueue.emplace_back(c.gameObject().handle(), &c);
    }
  } else if (c._enableNotified) {
    c._enableNotified = false;
    c.OnDisable();
  }
}

void Scene::Reparent(Transform& child, Transform* newParent, int index) {
  // Checked before anything is changed, so the exception leaves the hierarchy as it was.
  for (Transform* p = newParent; p; p = p->_parent) {
    if (p == &child) throw std::invalid_argument("SetParent would make an object its own ancestor");
  }
  GameObject& o = child.gameObject();
  ++_activityVersion;
  // Needed even for a move among siblings, because the hook lists follow hierarchy order.
  ShapeChanged(child._hooksBelow);
  bool wasActive = o.activeInHierarchy();
  auto& oldList = child._parent ? child._parent->_children : _roots;
  oldList.erase(std::remove(oldList.begin(), oldList.end(), &child), oldList.end());
  auto& newList = newParent ? newParent->_children : _roots;
  // The index counts positions after the child has been taken out. Moving A to 2 in A, B, C
  // inserts into B, C and gives B, C, A. A negative or too large index appends.
  if (index < 0 || index > static_cast<int>(newList.size())) index = static_cast<int>(newList.size());
  newList.insert(newList.begin() + index, &child);
  // The subtree's own counts stay the same; they are taken off the old parent chain and added to
  // the new one, so _parent must change between the two steps. The signed type allows the
  // negation.
  const auto laidOut = static_cast<int64_t>(child._laidOutBelow);
  CountLaidOut(child._parent, -laidOut);
  CountHooks(child._parent, child._hooksBelow, -1);
  child._parent = newParent;
  CountLaidOut(newParent, laidOut);
  CountHooks(newParent, child._hooksBelow, 1);
  bool nowActive = o.activeInHierarchy();
  if (wasActive != nowActive) ActivationChanged(o, nowActive);
}

void Scene::RunStarts() {
  // Start hooks may create objects whose components start in this same pass.
  for (int guard = 0; guard < 64 && !_startQueue.empty(); ++guard) {
    auto queue = std::move(_startQueue);
    _startQueue.clear();
    for (auto& [handle, c] : queue) {
      // The handle is tested before c is touched, as the component pointer dangles once its object
      // is gone.
      if (!Resolve(handle)) continue;
      // Cleared even when the component is inactive now, so that enabling it later can queue it
      // again.
      c->_startQueued = false;
      if (c->_started || !c->isActiveAndEnabled()) continue;
      c->_started = true;
      c->Start();
    }
  }
}

// Lowers the counts without changing the shape: lists already built keep the entry, and RunHook
// skips it by its _unusedHooks bit, which is not set here. It must be called once per component
// and hook, since a second call would wrap the count or hide another user.
void Scene::HookUnused(Component& c, uint8_t hook) {
  uint32_t hooks[3] = {};
  hooks[HookIndex(hook)] = 1;
  Transform& t = c.gameObject()._transform;
  CountHooks(&t, hooks, -1);
  --t._hooksHere[HookIndex(hook)];
}

template <class Entry>
void Scene::CollectHooked(uint8_t bit, std::vector<Entry>& out) const {
  const size_t k = HookIndex(bit);
  std::vector<Transform*> stack(_roots.rbegin(), _roots.rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject& o = t->gameObject();
    if (!o._activeSelf || t->_hooksBelow[k] == 0) continue;
    // Components not yet enabled or started stay in: they may be by the time the hook runs.
    if (t->_hooksHere[k] > 0) {
      for (auto& c : o._components) {
        if (!(c->_unusedHooks & bit)) out.push_back({c.get(), o.handle()});
      }
    }
    if (t->_hooksHere[k] >= t->_hooksBelow[k]) continue;  // none below
    for (auto it = t->_children.rbegin(); it != t->_children.rend(); ++it) stack.push_back(*it);
  }
}

template <class Hook>
void Scene::RunHook(HookList& list, uint8_t bit, Hook hook) {
  const size_t k = HookIndex(bit);
  // List shapes begin at 0 and the scene's at 1, so the first run builds the list.
  if (list.shape != _shapes[k]) {
    list.entries.clear();
    CollectHooked(bit, list.entries);
    list.shape = _shapes[k];
  }
  // Hooks may change the scene (or throw); the list stays as it was when the hook began and
  // is handed back afterwards, to be built again if the scene changed meanwhile.
  struct Borrow {
    Scene& scene;
    HookList& list;
    std::vector<HookList::Entry> entries;
    uint64_t shape;
    size_t hook;
    ~Borrow() {
      list.entries.swap(entries);
      // Zero matches no scene shape, as those start at 1 and only go up, so the next run rebuilds.
      if (scene._shapes[hook] != shape) list.shape = 0;
    }
  } borrow{*this, list, {}, list.shape, k};
  borrow.entries.swap(list.entries);
  const uint64_t collected = _activityVersion;
  // While the version is unchanged, everything collected as active still is, and no parent chain
  // has to be climbed.
  auto stillActive = [&](GameObject* o) { return _activityVersion == collected || o->activeInHierarchy(); };
  // A large field outgrows the caches: fetch the components a few entries ahead, so the
  // walk does not wait on memory for each one.
  constexpr size_t kAhead = 4;
  const HookList::Entry* entries = borrow.entries.data();
  const size_t count = borrow.entries.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) {
      __builtin_prefetch(entries[i + kAhead].component);
      // The size is read each time because hooks may add slots. An index of 0 would wrap to the
      // largest uint32_t and fail the test.
      if (entries[i + kAhead].object.index - 1 < _slots.size())
        __builtin_prefetch(&_slots[entries[i + kAhead].object.index - 1]);
    }
    const HookList::Entry& e = entries[i];
    // Must come before e.component is used, since an earlier hook may have destroyed the owner.
    GameObject* o = Resolve(e.object);
    if (!o || !stillActive(o)) continue;
    Component& c = *e.component;
    if (c._enabled && c._started && !(c._unusedHooks & bit)) hook(c);
  }
}

void Scene::RunFixedUpdate() {
  RunHook(_fixedUpdates, Component::kFixedUpdateHook, [](Component& c) { c.FixedUpdate(); });
}
void Scene::RunUpdate() {
  RunHook(_updates, Component::kUpdateHook, [](Component& c) { c.Update(); });
}
void Scene::RunLateUpdate() {
  RunHook(_lateUpdates, Component::kLateUpdateHook, [](Component& c) { c.LateUpdate(); });
}

// Appends to `out` without clearing it.
void Scene::CollectActive(std::vector<GameObject*>& out) const {
  std::vector<Transform*> stack(_roots.rbegin(), _roots.rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject& o = t->gameObject();
    if (!o._activeSelf) continue;
    out.push_back(&o);
    for (auto it = t->_children.rbegin(); it != t->_children.rend(); ++it) stack.push_back(*it);
  }
}

// Marking the whole subtree makes a later Destroy on a descendant return early instead of queueing
// it again.
void Scene::MarkDestroying(GameObject& object) {
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->_destroying = true;
    for (auto* t : o->_transform._children) stack.push_back(&t->gameObject());
  }
}

void Scene::Destroy(GameObject* object, float delaySeconds, float now) {
  if (!object) return;
  if (delaySeconds > 0) {
    // A delayed object is not marked, so it may also be destroyed sooner. At now 10 with a delay
    // of 2.5 it falls due at 12.5; if it is gone by then, its handle just fails to resolve.
    _delayed.push_back({object->handle(), now + delaySeconds});
    return;
  }
  if (object->_destroying) return;
  MarkDestroying(*object);
  _destroyQueue.push_back(object->handle());
}

void Scene::FlushDestroyed(float now) {
  for (size_t i = 0; i < _delayed.size();) {
    if (_delayed[i].due <= now) {
      if (GameObject* o = Resolve(_delayed[i].handle)) Destroy(o, 0, now);
      // The next entry moves into position i, so i stays.
      _delayed.erase(_delayed.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // OnDestroy hooks may destroy more objects; keep going until the queue is empty.
  while (!_destroyQueue.empty()) {
    auto queue = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (auto handle : queue) {
      // An object freed along with an ancestor earlier in the queue no longer resolves and is
      // passed over.
      if (GameObject* o = Resolve(handle)) DestroyNow(*o);
    }
  }
}

// Runs in a fixed order: OnDisable, then OnDestroy from the parents down, then detaching, then
// freeing. The objects remain linked and resolvable while the hooks run.
void Scene::DestroyNow(GameObject& object) {
  ++_activityVersion;
  // The hook lists keep their order without the object: its entries stop resolving.
  if (object.activeInHierarchy()) DisableTree(object);
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    for (auto* t : o->_transform._children) stack.push_back(&t->gameObject());
  }
  // Handles are taken before any OnDestroy runs, because a hook may free objects of this subtree
  // and leave the pointers in `order` dangling.
  std::vector<ObjectHandle> handles;
  for (auto* o : order) handles.push_back(o->handle());
  for (size_t i = 0; i < order.size(); ++i) {
    GameObject* o = Resolve(handles[i]);
    if (!o) continue;
    o->_destroying = true;
    for (size_t k = 0; k < o->_components.size(); ++k) {
      Component& c = *o->_components[k];
      // A component on an object that was never active had no Awake, so it gets no OnDestroy
      // either.
      if (c._awoken) c.OnDestroy();
    }
    for (auto* obs : _observers) obs->OnObjectDestroyed(*o);
  }
  // A hook may have destroyed the root itself, in which case `object` can no longer be touched.
  if (!Resolve(handles[0])) return;
  Transform& t = object._transform;
  auto& list = t._parent ? t._parent->_children : _roots;
  list.erase(std::remove(list.begin(), list.end(), &t), list.end());
  // The ancestors give up the subtree's counts while _parent still leads to them.
  CountLaidOut(t._parent, -static_cast<int64_t>(t._laidOutBelow));
  CountHooks(t._parent, t._hooksBelow, -1);
  t._parent = nullptr;
  FreeTree(object);
}

void Scene::FreeTree(GameObject& object) {
  auto children = object._transform._children;
  for (auto* c : children) FreeTree(c->gameObject());
  uint32_t slot = object.handle().index - 1;
  // Held locally until the function returns, so the object is deleted after its handles have
  // stopped resolving and its queued starts are gone, and after its children.
  std::unique_ptr<GameObject> dying = std::move(_slots[slot].object);
  ++_slots[slot].generation;
  _free.push_back(slot);
  --_liveCount;
  std::erase_if(_startQueue, [&](auto& e) { return e.first == dying->handle(); });
}

// Works on an object already queued by Destroy too; the queued handle then resolves to nothing at
// the next flush.
void Scene::DestroyImmediate(GameObject* object) {
  if (!object) return;
  MarkDestroying(*object);
  DestroyNow(*object);
}

void Scene::DestroyAll() {
  // The list is read afresh each round, as hooks may add or remove roots.
  while (!_roots.empty()) {
    DestroyImmediate(&_roots.back()->gameObject());
  }
  _delayed.clear();
  _destroyQueue.clear();
}

void Scene::CountLaidOut(Transform* from, int64_t delta) {
  if (delta == 0) return;
  for (Transform* t = from; t; t = t->_parent) t->_laidOutBelow = static_cast<uint32_t>(t->_laidOutBelow + delta);
}

void Scene::CountHooks(Transform* from, const uint32_t (&counts)[3], int sign) {
  if (counts[0] == 0 && counts[1] == 0 && counts[2] == 0) return;
  // A copy: `counts` may be one of the transforms updated.
  const uint32_t delta[3] = {counts[0], counts[1], counts[2]};
  for (Transform* t = from; t; t = t->_parent) {
    for (size_t k = 0; k < 3; ++k)
      t->_hooksBelow[k] = static_cast<uint32_t>(t->_hooksBelow[k] + sign * static_cast<int64_t>(delta[k]));
  }
}

// Observers are kept as plain pointers and not owned, so each must be removed before it dies.
void Scene::AddObserver(SceneObserver* observer) { _observers.push_back(observer); }
void Scene::RemoveObserver(SceneObserver* observer) { std::erase(_observers, observer); }

}  // namespace engine
