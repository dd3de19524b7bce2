/*
 * Supplies the data tests with records that differ in what they describe: a numeric id with a key
 * space, a text id without one, and no id at all. Each Describe builds its field list once, in a
 * function-local static, and hands out the same reference afterwards. The listener plays the part
 * of storage, feeding records in before a read and noting what the store holds after a write.
 */
#pragma once
// Small record types for the persistence framework's tests, a listener that records what
// it was told, and a log recorder.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/EntityInformation.h"
#include "data/IKeyValueOperationListener.h"
#include "engine/log/Log.h"
#include "support/LogRecorder.h"
#include "util/Describe.h"

namespace data_test {

struct Ship {
  static constexpr const char* kKeySpace = "Ships";
  int32_t id = 0;
  int32_t level = 0;
  std::string name;
  std::optional<int32_t> rank;
  std::vector<int32_t> crew;

  static const zub::Fields<Ship>& Describe() {
    static const zub::Fields<Ship> fields{zub::Field("id", &Ship::id, std::nullopt, zub::data::kIdKey),
                                          zub::Field("level", &Ship::level), zub::Field("name", &Ship::name),
                                          zub::Field("rank", &Ship::rank), zub::Field("crew", &Ship::crew)};
    return fields;
  }
  // Compares every member, crew and rank included, so tests can check whole lists of ships after a
  // round trip.
  bool operator==(const Ship&) const = default;
};

inline Ship MakeShip(int32_t id, int32_t level, std::string name = {}, std::optional<int32_t> rank = std::nullopt) {
  Ship ship;
  ship.id = id;
  ship.level = level;
  ship.name = std::move(name);
  ship.rank = rank;
  return ship;
}

// Keeps the order of the input, so a comparison of ids also checks sorting.
inline std::vector<int32_t> Ids(const std::vector<Ship>& ships) {
  std::vector<int32_t> ids;
  for (const auto& ship : ships) ids.push_back(ship.id);
  return ids;
}

// No field carries the id key.
struct Anonymous {
  int32_t value = 0;
  static const zub::Fields<Anonymous>& Describe() {
    static const zub::Fields<Anonymous> fields{zub::Field("value", &Anonymous::value)};
    return fields;
  }
};

// Keyed by text; declares no key space.
struct Tag {
  std::string code;
  int32_t weight = 0;
  static const zub::Fields<Tag>& Describe() {
    // The id field is listed second, so code that simply took the first field would be caught.
    static const zub::Fields<Tag> fields{zub::Field("weight", &Tag::weight),
                                         zub::Field("code", &Tag::code, std::nullopt, zub::data::kIdKey)};
    return fields;
  }
};

template <class T>
class RecordingListener : public zub::data::IKeyValueOperationListener<T> {
 public:
  void OnBeforeRead(const std::string& keySpace, const std::type_info&, zub::data::IKeyValueStore<T>& store) override {
    calls.push_back("read " + keySpace);
    // toLoad is not cleared, so every later read delivers the same records again.
    if (!toLoad.empty()) store.SetAll(toLoad);
  }
  void OnAfterWrite(const std::string& keySpace, const std::type_info&, zub::data::IKeyValueStore<T>& store) override {
    // Notes the count after the change: inserting into an empty store gives "write Ships 1".
    calls.push_back("write " + keySpace + " " + std::to_string(store.GetAll().size()));
  }
  std::vector<std::string> calls;
  std::vector<T> toLoad;
};

}  // namespace data_test
