#pragma once
// Weighted random choice, used for every weighted draw of the game. Entries are tried in
// the order they were added, so a fixed seed gives the same picks on every run.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "util/ObjectUtils.h"

template <class T>
class IntWeightGroupRandom {
 public:
  struct RandomEntry {
    int Weight = 0;
    T Value{};
  };

  // Weights of 0 or less are ignored. A total beyond the int range is refused rather than
  // wrapping into a negative total that would never draw again.
  void AddItem(int weight, T value) {
    if (weight <= 0) return;
    int total = 0;
    if (__builtin_add_overflow(totalWeight, weight, &total)) {
      throw std::overflow_error("IntWeightGroupRandom: total weight exceeds the int range");
    }
    entries.push_back(RandomEntry{weight, std::move(value)});
    totalWeight = total;
  }

  // The default of T without entries; the only value, without drawing, for one entry.
  T Next() const {
    if (totalWeight <= 0) return T{};
    if (entries.size() == 1) return entries.front().Value;
    return ValueAt(engine::Random::Range(0, totalWeight));
  }

  // The entry that the draw r (0 <= r < totalWeight) picks; the default of T out of range.
  T ValueAt(int r) const {
    int lower = 0;
    for (const auto& entry : entries) {
      if (r >= lower && r < lower + entry.Weight) return entry.Value;
      lower += entry.Weight;
    }
    return T{};
  }

  bool Empty() const { return entries.empty(); }

  // "[[weight, value],...]" for the records' text forms.
  std::string ToString() const {
    std::string out = "[";
    for (const auto& entry : entries) {
      if (out.size() > 1) out += ",";
      out += "[" + std::to_string(entry.Weight) + ", " + zub::ObjectUtils::NullSafeToString(entry.Value) + "]";
    }
    return out + "]";
  }

  int totalWeight = 0;
  std::vector<RandomEntry> entries;
};
