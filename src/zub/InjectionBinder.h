#pragma once
// The injection container.
//
// Injection is explicit: an injectable class has a public `void Inject(zub::Injector&)` that
// pulls its dependencies (`dispatcher = in.Get<IEventDispatcher>()`), and may have a public
// `void PostConstruct()` that runs after it. Both are found on the type the binding was made
// with (the Impl of ToSingleton, the pointer type given to ToValue or returned by a provider).
//
// Kinds of binding:
//   Bind<T>().ToValue(ptr)        the given object;
//   Bind<T>().ToSingleton<Impl>() one Impl, created on first request;
//   Bind<T>().ToProvider(fn)      fn() finds the object on first request (a scene object);
//                                 a null result binds T as absent, and every request fails.
// Every kind is injected once, on its first request, then hands out the same object.
// Bind<IFoo, Foo>() binds one object under several keys and injects it once. (Two separate
// ToValue bindings of one object are two bindings: each injects it on its first request.)

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "zub/InjectionException.h"
#include "zub/TypeName.h"

namespace zub {

class IEvent;
class InjectionBinder;
class Injector;

template <class T>
concept Injectable = requires(T& object, Injector& in) {
  object.Inject(in);
};

template <class T>
concept PostConstructible = requires(T& object) {
  object.PostConstruct();
};

// What an Inject function receives: access to the container, and the event when the
// object being injected is a command.
class Injector {
 public:
  explicit Injector(InjectionBinder& binder, const IEvent* event = nullptr) : _binder(binder), _event(event) {}

  // Throws InjectionException when T is unbound or absent.
  template <class T>
  std::shared_ptr<T> Get();
  template <class T>
  std::shared_ptr<T> Get(const std::string& name);
  // Null when T is unbound or absent.
  template <class T>
  std::shared_ptr<T> TryGet();

  // The event a command is created for; null outside commands.
  const IEvent* CurrentEvent() const { return _event; }
  InjectionBinder& Binder() const { return _binder; }

 private:
  InjectionBinder& _binder;
  const IEvent* _event;
};

class InjectionBinder {
  struct Key {
    std::type_index type;
    std::string name;
    bool operator==(const Key& other) const = default;
  };

 public:
  template <class... Keys>
  class Builder {
   public:
    template <class U>
    void ToValue(std::shared_ptr<U> value) {
      static_assert((std::is_convertible_v<U*, Keys*> && ...), "the value must be usable as every bound key");
      if (!value) throw InjectionException("Bind " + _binder.Describe(_keys) + ": null value");
      auto slot = MakeSlot<U>(Kind::Value);
      slot->object = std::shared_ptr<void>(std::move(value));
      _binder.Register(_keys, std::move(slot), {Caster<U, Keys>()...});
    }

    template <class Impl>
    void ToSingleton() {
      static_assert((std::is_convertible_v<Impl*, Keys*> && ...), "Impl must derive from every bound key");
      static_assert(std::is_default_constructible_v<Impl>, "a shared instance needs a default constructor");
      auto slot = MakeSlot<Impl>(Kind::Singleton);
      slot->make = [] { return std::shared_ptr<void>(std::make_shared<Impl>()); };
      _binder.Register(_keys, std::move(slot), {Caster<Impl, Keys>()...});
    }

    // fn returns std::shared_ptr<U>; for an object owned elsewhere (a scene component) use Unowned().
    template <class F>
    void ToProvider(F provider) {
      using U = typename std::invoke_result_t<F&>::element_type;
      static_assert((std::is_convertible_v<U*, Keys*> && ...), "the provided object must be usable as every key");
      auto slot = MakeSlot<U>(Kind::Provider);
      slot->make = [fn = std::move(provider)]() mutable { return std::shared_ptr<void>(std::shared_ptr<U>(fn())); };
      _binder.Register(_keys, std::move(slot), {Caster<U, Keys>()...});
    }

   private:
    friend class InjectionBinder;
    Builder(InjectionBinder& binder, std::vector<Key> keys) : _binder(binder), _keys(std::move(keys)) {}

    InjectionBinder& _binder;
    std::vector<Key> _keys;
  };

  InjectionBinder() = default;
  InjectionBinder(const InjectionBinder&) = delete;
  InjectionBinder& operator=(const InjectionBinder&) = delete;

  // A new binding replaces an earlier one under the same key.
  template <class... Keys>
  Builder<Keys...> Bind() {
    static_assert(sizeof...(Keys) > 0, "Bind needs at least one key type");
    return Builder<Keys...>(*this, {Key{typeid(Keys), {}}...});
  }
  template <class... Keys>
  Builder<Keys...> BindNamed(const std::string& name) {
    static_assert(sizeof...(Keys) > 0, "Bind needs at least one key type");
    return Builder<Keys...>(*this, {Key{typeid(Keys), name}...});
  }

  template <class T>
  std::shared_ptr<T> GetInstance() {
    return std::static_pointer_cast<T>(Resolve(Key{typeid(T), {}}, true));
  }
  template <class T>
  std::shared_ptr<T> GetInstance(const std::string& name) {
    return std::static_pointer_cast<T>(Resolve(Key{typeid(T), name}, true));
  }
  template <class T>
  std::shared_ptr<T> TryGetInstance() {
    return std::static_pointer_cast<T>(Resolve(Key{typeid(T), {}}, false));
  }

  template <class T>
  bool HasBinding(const std::string& name = {}) const {
    return _bindings.count(Key{typeid(T), name}) > 0;
  }
  template <class T>
  void Unbind(const std::string& name = {}) {
    _bindings.erase(Key{typeid(T), name});
  }

  // Injects an object the container does not hold (commands, mediators), then runs its
  // post-construction step.
  template <class T>
  void InjectInto(T& object, const IEvent* event = nullptr) {
    Injector in(*this, event);
    SetUp(object, in);
  }

  template <class T>
  static void SetUp(T& object, Injector& in) {
    if constexpr (Injectable<T>) object.Inject(in);
    if constexpr (PostConstructible<T>) object.PostConstruct();
  }

 private:
  enum class Kind { Value, Singleton, Provider };
  enum class State { Pending, Resolving, Ready, Absent };

  // One bound object, shared by every key it is bound under.
  struct Slot {
    Kind kind = Kind::Value;
    State state = State::Pending;
    std::string typeName;
    std::shared_ptr<void> object;  // points at the bound type's object (not at a key's subobject)
    std::function<std::shared_ptr<void>()> make;
    std::function<void(const std::shared_ptr<void>&, Injector&)> setUp;
  };
  using Cast = std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)>;
  struct Entry {
    std::shared_ptr<Slot> slot;
    Cast cast;  // from the slot's object to this key's type, adjusting the pointer for bases
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return std::hash<std::type_index>()(key.type) ^ (std::hash<std::string>()(key.name) << 1);
    }
  };

  template <class U>
  static std::shared_ptr<Slot> MakeSlot(Kind kind) {
    auto slot = std::make_shared<Slot>();
    slot->kind = kind;
    slot->typeName = TypeName<U>();
    slot->setUp = [](const std::shared_ptr<void>& object, Injector& in) { SetUp(*static_cast<U*>(object.get()), in); };
    return slot;
  }

  template <class U, class K>
  static Cast Caster() {
    return [](const std::shared_ptr<void>& object) {
      return std::shared_ptr<void>(std::shared_ptr<K>(std::static_pointer_cast<U>(object)));
    };
  }

  void Register(const std::vector<Key>& keys, std::shared_ptr<Slot> slot, std::vector<Cast> casts);
  std::shared_ptr<void> Resolve(const Key& key, bool required);
  static std::string Describe(const Key& key);
  static std::string Describe(const std::vector<Key>& keys);

  std::unordered_map<Key, Entry, KeyHash> _bindings;
};

// A shared_ptr that does not own: for objects whose lifetime the scene manages.
template <class T>
std::shared_ptr<T> Unowned(T& object) {
  return std::shared_ptr<T>(std::shared_ptr<T>(), &object);
}

template <class T>
std::shared_ptr<T> Injector::Get() {
  return _binder.GetInstance<T>();
}

template <class T>
std::shared_ptr<T> Injector::Get(const std::string& name) {
  return _binder.GetInstance<T>(name);
}

template <class T>
std::shared_ptr<T> Injector::TryGet() {
  return _binder.TryGetInstance<T>();
}

}  // namespace zub
