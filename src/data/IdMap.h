#pragma once
// Records by id in the order their ids first arrived: replacing a record keeps its place,
// so a store read back from a file or a table lists its records as the source did.

#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace zub::data {

template <class K, class V>
class IdMap {
 public:
  // Adds, or replaces the value in its place.
  void Set(const K& key, V value) {
    auto it = _index.find(key);
    if (it != _index.end()) {
      _entries[it->second].second = std::move(value);
      return;
    }
    _index.emplace(key, _entries.size());
    _entries.emplace_back(key, std::move(value));
  }

  const V* Find(const K& key) const {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
  }
  bool Contains(const K& key) const { return _index.count(key) > 0; }

  std::optional<V> Erase(const K& key) {
    auto it = _index.find(key);
    if (it == _index.end()) return std::nullopt;
    const size_t position = it->second;
    std::optional<V> removed(std::move(_entries[position].second));
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
    _index.erase(it);
    for (auto& [k, index] : _index) {
      if (index > position) --index;
    }
    return removed;
  }

  void Clear() {
    _entries.clear();
    _index.clear();
  }
  size_t Size() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }

  std::vector<V> Values() const {
    std::vector<V> values;
    values.reserve(_entries.size());
    for (const auto& entry : _entries) values.push_back(entry.second);
    return values;
  }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  std::vector<std::pair<K, V>> _entries;
  std::map<K, size_t> _index;
};

}  // namespace zub::data
