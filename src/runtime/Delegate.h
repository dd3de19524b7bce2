#pragma once
// A callback with an identity, so that it can be registered and later unregistered:
// copies of one Delegate compare equal, two Delegates made from the same lambda do not.
// Safe to copy between threads; calling it is as thread-safe as the wrapped callable.

#include <atomic>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

template <class... Args>
class Delegate {
 public:
  using Function = std::function<void(Args...)>;

  Delegate() = default;
  // Implicit, so that a lambda can be passed wherever a Delegate is expected.
  template <class F>
  requires(!std::same_as<std::remove_cvref_t<F>, Delegate> && std::invocable<F&, Args...>)
      Delegate(F&& f)  // NOLINT(google-explicit-constructor)
      : Delegate(std::string(), Function(std::forward<F>(f))) {}
  Delegate(std::string name, Function f) {
    auto state = std::make_shared<State>();
    state->name = name.empty() ? "#" + std::to_string(NextSerial()) : std::move(name);
    state->function = std::move(f);
    _state = std::move(state);
  }

  void operator()(Args... args) const {
    if (_state && _state->function) _state->function(std::forward<Args>(args)...);
  }

  explicit operator bool() const { return _state && _state->function; }
  bool operator==(const Delegate& other) const { return _state == other._state; }

  const std::string& name() const {
    static const std::string none = "null";
    return _state ? _state->name : none;
  }
  std::string ToString() const { return name(); }

 private:
  struct State {
    std::string name;
    Function function;
  };
  static uint64_t NextSerial() {
    static std::atomic<uint64_t> serial{0};
    return ++serial;
  }

  std::shared_ptr<const State> _state;
};
