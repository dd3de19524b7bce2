#include "engine/services/Services.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Innermost last. Services appear once for being made and once more per open Scope.
thread_local std::vector<Services*> t_inUse;

void Remove(Services* services) { std::erase(t_inUse, services); }

void RemoveLast(Services* services) {
  auto it = std::find(t_inUse.rbegin(), t_inUse.rend(), services);
  if (it != t_inUse.rend()) t_inUse.erase(std::next(it).base());
}

}  // namespace

Services::Services() { t_inUse.push_back(this); }

Services::~Services() {
  // The owned services may reach their neighbours while they go.
  t_inUse.push_back(this);
  while (!_owned.empty()) {
    std::unique_ptr<HolderBase> last = std::move(_owned.back());
    _owned.pop_back();
    for (Slot& slot : _slots) {
      if (slot.owner == last.get()) slot = {};
    }
    last.reset();
  }
  Remove(this);
}

Services* Services::Current() { return t_inUse.empty() ? nullptr : t_inUse.back(); }

Services& Services::Require(const char* user) {
  if (Services* services = Current()) return *services;
  throw std::logic_error(std::string(user) + ": no engine is in use on this thread");
}

Services::Scope::Scope(Services& services) : _services(&services) { t_inUse.push_back(_services); }

Services::Scope::~Scope() { RemoveLast(_services); }

std::size_t Services::NewKey() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void Services::Put(std::size_t key, void* instance, std::unique_ptr<HolderBase> holder) {
  if (key >= _slots.size()) _slots.resize(key + 1);
  Slot& slot = _slots[key];
  std::unique_ptr<HolderBase> replaced;
  if (slot.owner) {
    auto it = std::find_if(_owned.begin(), _owned.end(), [&](const auto& h) { return h.get() == slot.owner; });
    replaced = std::move(*it);
    _owned.erase(it);
  }
  slot.instance = instance;
  slot.owner = holder.get();
  if (holder) _owned.push_back(std::move(holder));
  // Last, so that the one replaced finds the new one in place if it looks.
  replaced.reset();
}

}  // namespace engine
