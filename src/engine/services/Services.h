#pragma once
// The services of one engine, one instance per type: the scene, the clock, the pointer,
// the random generator, the audio players, the preference store, and whatever the run
// hands over (physics, the root context, the environment, the trace). Code that is not
// handed its engine reaches these through Current(): the services in use on this thread.
//
// Which services are in use on a thread: those of the innermost Scope (an engine stepping
// opens one), else those made last on this thread that still exist. Nothing here is shared
// between threads, so two engines on two threads never see each other's state.
//
//   engine::Services::Require("Random").Get<RandomState>()   // made on first request
//   services.Set<PhysicsWorld>(this) ... services.Unset<PhysicsWorld>(this)
//
// One thread at a time.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Services {
 public:
  // Made in use on this thread until it goes (or a Scope says otherwise).
  Services();
  // Owned services go in the reverse order of their making, while these are in use.
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // Null when this thread has none.
  static Services* Current();
  // As Current(), but a std::logic_error naming `user` when this thread has none.
  static Services& Require(const char* user);

  // Puts `services` in use on this thread for the scope's lifetime.
  class Scope {
   public:
    explicit Scope(Services& services);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Services* _services;
  };

  // The T registered or made here, or null.
  template <class T>
  T* Find() const {
    const std::size_t key = Key<T>();
    return key < _slots.size() ? static_cast<T*>(_slots[key].instance) : nullptr;
  }

  // The T of these services, default-made and owned here on the first request.
  template <class T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    return Emplace<T>();
  }

  // Makes and owns a T, replacing the one before (destroyed when it was owned here).
  template <class T, class... Args>
  T& Emplace(Args&&... args) {
    auto holder = std::make_unique<Holder<T>>(std::forward<Args>(args)...);
    T* instance = &holder->value;
    Put(Key<T>(), instance, std::move(holder));
    return *instance;
  }

  // Registers a T owned elsewhere (null clears), replacing the one before.
  template <class T>
  void Set(T* instance) {
    Put(Key<T>(), instance, nullptr);
  }
  // Clears the slot only while it still holds `instance`: for services that sign off as
  // they go, after a newer one may have replaced them.
  template <class T>
  void Unset(const T* instance) {
    if (Find<T>() == instance) Set<T>(nullptr);
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder final : HolderBase {
    template <class... Args>
    explicit Holder(Args&&... args) : value(std::forward<Args>(args)...) {}
    T value;
  };
  struct Slot {
    void* instance = nullptr;
    HolderBase* owner = nullptr;  // set when the instance is owned here
  };

  static std::size_t NewKey();
  template <class T>
  static std::size_t Key() {
    static const std::size_t key = NewKey();
    return key;
  }
  void Put(std::size_t key, void* instance, std::unique_ptr<HolderBase> holder);

  std::vector<Slot> _slots;
  std::vector<std::unique_ptr<HolderBase>> _owned;  // in the order they were made
};

}  // namespace engine
