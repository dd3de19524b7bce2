/*
 * Gives event keys a printable name and a hash. Namers live in one process-wide table guarded by a
 * mutex, and registering a type again replaces its namer.
 */
#include "zub/EventKey.h"

#include <mutex>
#include <unordered_map>

namespace zub {
namespace {

struct NamerRegistry {
  std::mutex mutex;
  std::unordered_map<std::type_index, std::function<std::string(int)>> namers;
};

NamerRegistry& Registry() {
  static NamerRegistry* registry = new NamerRegistry();  // keys may be named during static destruction
  return *registry;
}

}  // namespace

void EventKey::RegisterNamer(std::type_index type, std::function<std::string(int)> namer) {
  auto& registry = Registry();
  std::lock_guard lock(registry.mutex);
  registry.namers[type] = std::move(namer);
}

std::string EventKey::Name() const {
  if (IsText()) return _text;
  // Copied out so that the namer runs after the lock is released; one that names another
  // enumeration key would otherwise lock the same mutex twice.
  std::function<std::string(int)> namer;
  {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.namers.find(_type);
    if (it != registry.namers.end()) namer = it->second;
  }
  if (namer) {
    std::string name = namer(static_cast<int>(_value));
    if (!name.empty()) return name;
  }
  return std::to_string(_value);
}

std::size_t EventKey::Hash() const {
  std::size_t h = std::hash<std::type_index>()(_type);
  // A text key has value 0 and an enumeration key has empty text, so hashing one field still
  // agrees with operator==.
  std::size_t v = IsText() ? std::hash<std::string>()(_text) : std::hash<std::int64_t>()(_value);
  return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

}  // namespace zub
