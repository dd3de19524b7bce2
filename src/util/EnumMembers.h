#pragma once
// Enumerations list their members once, next to their declaration:
//
//   enum class LoginMode { GUESS = 0, WECHAT = 1, GUESS_AND_WECHAT = 2, APPLE = 3 };
//   template <>
//   struct zub::EnumMembers<LoginMode> {
//     static constexpr std::array<std::pair<LoginMode, const char*>, 4> list{{
//         {LoginMode::GUESS, "GUESS"}, {LoginMode::WECHAT, "WECHAT"},
//         {LoginMode::GUESS_AND_WECHAT, "GUESS_AND_WECHAT"}, {LoginMode::APPLE, "APPLE"}}};
//   };
//
// Only the table: headers that declare an enumeration include this, and the code that
// parses or names members (util/EnumUtils.h) is included where it is used.

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

namespace zub {

template <class E>
struct EnumMembers;

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires {
  EnumMembers<E>::list;
};

// True when the table lists the members by their numbers, 0, 1, 2 ... without a gap, each
// under a name of its own. Enumerations whose numbers are fixed (traces and stored data name
// members by them) assert it beside the table, together with their last member.
template <DescribedEnum E>
constexpr bool NumberedInOrder() {
  const auto& list = EnumMembers<E>::list;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (static_cast<std::size_t>(list[i].first) != i) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (std::string_view(list[j].second) == std::string_view(list[i].second)) return false;
    }
  }
  return true;
}

}  // namespace zub
