#pragma once
// Generational handles: references to scene objects that read empty once the object is
// gone, so nothing keeps a dangling pointer to a destroyed alien or panel.

#include <cstdint>
#include <functional>

namespace engine {

class GameObject;

struct ObjectHandle {
  uint32_t index = 0;  // slot + 1; 0 means none
  uint32_t generation = 0;

  bool IsValid() const;
  GameObject* Get() const;
  explicit operator bool() const { return IsValid(); }
  bool operator==(const ObjectHandle&) const = default;
};

// A weak reference to a component: valid while its object lives.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(ObjectHandle owner, T* ptr) : _owner(owner), _ptr(ptr) {}
  template <class U>
  Ref(const Ref<U>& other) : _owner(other.owner()), _ptr(other.raw()) {}  // NOLINT: upcast

  T* get() const { return _owner.IsValid() ? _ptr : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool IsValid() const { return get() != nullptr; }
  void Reset() { *this = Ref(); }
  ObjectHandle owner() const { return _owner; }
  T* raw() const { return _ptr; }
  bool operator==(const Ref& o) const { return _owner == o._owner && _ptr == o._ptr; }

 private:
  ObjectHandle _owner;
  T* _ptr = nullptr;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectHandle> {
  size_t operator()(const engine::ObjectHandle& h) const noexcept {
    return (static_cast<size_t>(h.index) << 32) ^ h.generation;
  }
};
