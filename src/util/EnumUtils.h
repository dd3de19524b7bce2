#pragma once
// Parses members of a described enumeration (util/EnumMembers.h) from stored texts and
// names them in logs.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "util/ConvertUtils.h"
#include "util/EnumMembers.h"
#include "util/Value.h"

namespace zub {

class EnumUtils {
 public:
  // An integer text must be a defined member (no fall-back to names); any other text must
  // name a member, ignoring letter case. Null fails. On failure result is the zero member.
  template <DescribedEnum E>
  static bool TryParse(const Value& param, E& result) {
    result = E{};
    if (param.IsNull()) return false;
    const std::string text = param.ToString();
    if (auto number = ConvertUtils::ParseInt32(text)) {
      for (const auto& [member, name] : EnumMembers<E>::list) {
        if (static_cast<int64_t>(member) == *number) {
          result = member;
          return true;
        }
      }
      return false;
    }
    for (const auto& [member, name] : EnumMembers<E>::list) {
      if (EqualsIgnoreCase(text, name)) {
        result = member;
        return true;
      }
    }
    return false;
  }

  template <DescribedEnum E>
  static E Parse(const Value& param, E defaultVal) {
    E result{};
    return TryParse(param, result) ? result : defaultVal;
  }

  // Empty for a value that is no member.
  template <DescribedEnum E>
  static std::string GetName(E member) {
    for (const auto& [value, name] : EnumMembers<E>::list) {
      if (value == member) return name;
    }
    return {};
  }

  template <DescribedEnum E>
  static bool IsDefined(E member) {
    return std::any_of(EnumMembers<E>::list.begin(), EnumMembers<E>::list.end(),
                       [member](const auto& entry) { return entry.first == member; });
  }

  // All members in order of value, built on the first request and kept for the run.
  template <DescribedEnum E>
  static const std::vector<E>& GetEnumValues() {
    static const std::vector<E> values = [] {
      std::vector<E> out;
      for (const auto& entry : EnumMembers<E>::list) out.push_back(entry.first);
      std::stable_sort(out.begin(), out.end(), [](E a, E b) {
        return static_cast<std::underlying_type_t<E>>(a) < static_cast<std::underlying_type_t<E>>(b);
      });
      return out;
    }();
    return values;
  }

  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

}  // namespace zub
