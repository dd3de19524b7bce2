#pragma once
// A notification of an outside SDK that any number of handlers can subscribe to, the way
// vendor SDKs expose their callbacks. Raising copies the handler list first, so a handler
// may subscribe or unsubscribe others (or itself) while it runs; those changes count from
// the next raise on.

#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class SdkNotification {
 public:
  using Handler = std::function<void(Args...)>;

  // The id unsubscribes the handler again.
  int Add(Handler handler) {
    const int id = _nextId++;
    _handlers.emplace_back(id, std::move(handler));
    return id;
  }
  void Remove(int id) {
    std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
  }
  void Clear() { _handlers.clear(); }
  size_t size() const { return _handlers.size(); }

  void Raise(Args... args) const {
    const auto handlers = _handlers;
    for (const auto& [id, handler] : handlers) {
      if (handler) handler(args...);
    }
  }

 private:
  std::vector<std::pair<int, Handler>> _handlers;
  int _nextId = 1;
};
