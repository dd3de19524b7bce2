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
#include <type_traits>
#include <utility>

namespace zub {

template <class E>
struct EnumMembers;

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires {
  EnumMembers<E>::list;
};

}  // namespace zub
