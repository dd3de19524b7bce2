/*
 * Picks a text form or an equality rule for a value from its static type, through if constexpr
 * chains in which the first matching branch wins. NullSafeToString peels optionals and pointers by
 * calling itself, and hands containers to SequenceToString, which sends each element through
 * AppendElement and so back to NullSafeToString. The displayNullString flag travels down through
 * the wrappers but not into containers, where a null element adds no text. NullSafeEquals peels
 * both sides in a similar way and turns a typed operand into a Value when the other side is one.
 */
#pragma once
// Text forms for logs and dumps, and null-safe equality.
//
// NullSafeToString renders, in this order of precedence: null (a null Value, pointer,
// empty optional) as "null" or no text, per displayNullString; texts unchanged; booleans as
// True / False; enums by member name (EnumMembers) or number; numbers in general format
// (7 significant digits for floats, 15 for doubles); types with a ToString() member by it;
// described records by ToStringReflection; key/value pairs as "[key, value]"; sequences
// and maps by CollectionUtils::ToString(value, ","); anything else streamable by operator<<.

#include <concepts>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "util/EnumUtils.h"
#include "util/Value.h"
#include "util/ValueTraits.h"

namespace zub {

// Records opt in to Describe<T>() with a static Describe() member (see Describe.h).
template <class T>
concept Described = requires {
  T::Describe();
};

template <class T>
concept HasToString = requires(const T& t) {
  { t.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
concept PairLike = requires(const T& t) {
  t.first;
  t.second;
};

// A std::string satisfies this too, so code that tests for it has to single out texts first.
template <class T>
concept Sequence = requires(const T& t) {
  std::begin(t);
  std::end(t);
};

template <class T>
concept Streamable = requires(std::ostream& os, const T& t) {
  os << t;
};

template <class T>
concept NullablePointer = std::is_pointer_v<T> || requires(const T& t) {
  typename T::element_type;
  t.get();
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

class ObjectUtils {
 public:
  static constexpr std::string_view NullString = "null";

  template <class T>
  static std::optional<std::string> NullSafeToString(const T& value, bool displayNullString);

  // The same with displayNullString true, so always a text.
  template <class T>
  static std::string NullSafeToString(const T& value) {
    // Dereferencing needs no check: with the flag true the null branch yields "null", and the flag
    // is passed on unchanged through nested pointers and optionals.
    return *NullSafeToString(value, true);
  }

  // "{ Rec , a = 1, b = 2}": every field, the first included, follows ", ".
  template <Described T>
  static std::string ToStringReflection(const T& obj) {
    const auto& fields = T::Describe();
    std::string out = "{ " + fields.TypeName() + " ";
    for (const auto& field : fields) out += ", " + field.Name() + " = " + field.Text(obj);
    return out + "}";
  }

  // Nulls equal each other only; sequences compare length and then elements by this rule.
  template <class A, class B>
  static bool NullSafeEquals(const A& a, const B& b);

  // The sequence rendering behind CollectionUtils::ToString.
  template <class S>
  static std::string SequenceToString(const S& sequence, std::string_view delimiter);

 private:
  template <class T>
  static void AppendElement(std::string& out, const T& element) {
    if constexpr (PairLike<T>) {
      // A pair keeps its brackets and separator even when a part is null: a null key with the
      // value 1 gives "[, 1]".
      out += "[" + NullSafeToString(element.first, false).value_or("") + ", " +
             NullSafeToString(element.second, false).value_or("") + "]";
    } else {
      if (auto text = NullSafeToString(element, false)) out += *text;
    }
  }
};

template <class T>
std::optional<std::string> ObjectUtils::NullSafeToString(const T& value, bool displayNullString) {
  const auto null = [displayNullString]() -> std::optional<std::string> {
    if (displayNullString) return std::string(NullString);
    return std::nullopt;
  };
  if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return null();
  } else if constexpr (std::is_same_v<T, Value>) {
    if (value.IsNull()) return null();
    return value.ToString();
  } else if constexpr (IsOptional<T>::value) {
    if (!value) return null();
    return NullSafeToString(*value, displayNullString);
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    // Tested before the string_view branch, because building a std::string or a string_view from a
    // null pointer is undefined behaviour.
    if (value == nullptr) return null();
    return std::string(value);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (NullablePointer<T>) {
    if (!value) return null();
    // The pointee goes through the whole chain again, so a set pointer to an empty optional still
    // ends in the null branch.
    return NullSafeToString(*value, displayNullString);
  } else if constexpr (std::is_same_v<T, bool>) {
    return std::string(value ? "True" : "False");
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (DescribedEnum<T>) {
      std::string name = EnumUtils::GetName(value);
      if (!name.empty()) return name;
    }
    return std::to_string(static_cast<int64_t>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    return FormatFloat(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return FormatDouble(static_cast<double>(value));
  } else if constexpr (std::is_integral_v<T>) {
    // A char is promoted to int, so 'A' comes out as "65". bool is integral as well and has to be
    // caught earlier, or true would print as "1".
    return std::to_string(value);
  } else if constexpr (HasToString<T>) {
    return std::string(value.ToString());
  } else if constexpr (Described<T>) {
    return ToStringReflection(value);
  } else if constexpr (PairLike<T>) {
    std::string out;
    AppendElement(out, value);
    return out;
  } else if constexpr (Sequence<T>) {
    return SequenceToString(value, ",");
  } else {
    static_assert(Streamable<T>, "NullSafeToString: no text form for this type");
    std::ostringstream os;
    os << value;
    return os.str();
  }
}

template <class S>
std::string ObjectUtils::SequenceToString(const S& sequence, std::string_view delimiter) {
  // A scalar Value still gets brackets, so Int32 5 gives "[5]". The delimiter applies to this
  // level only: inner arrays render through Value::ToString with commas, so [[1,2],3] with ";"
  // gives "[[1,2];3]".
  if constexpr (std::is_same_v<S, Value>) {
    if (sequence.IsNull()) return std::string(NullString);
    if (sequence.IsArray()) return SequenceToString(sequence.AsArray(), delimiter);
    if (sequence.IsMap()) return SequenceToString(sequence.AsMap(), delimiter);
    return "[" + sequence.ToString() + "]";
  } else if constexpr (IsOptional<S>::value || NullablePointer<S>) {
    if (!sequence) return std::string(NullString);
    return SequenceToString(*sequence, delimiter);
  } else {
    std::string out = "[";
    for (const auto& element : sequence) {
      // Tests the text written so far, not the position. With "," the elements 1, null, 2 give
      // "[1,,2]", while null, 1 gives "[1]" because the null left nothing behind the bracket.
      if (out.size() > 1) out += delimiter;
      AppendElement(out, element);
    }
    return out + "]";
  }
}

template <class A, class B>
bool ObjectUtils::NullSafeEquals(const A& a, const B& b) {
  if constexpr (std::is_same_v<A, Value> && std::is_same_v<B, Value>) {
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    if (a.IsArray() && b.IsArray()) return NullSafeEquals(a.AsArray(), b.AsArray());
    return a == b;
  } else if constexpr (std::is_same_v<A, Value> && ValueConvertible<B>) {
    // The typed side becomes a Value of its own kind, and kinds must match: an Int32 Value 3
    // differs from an int64_t 3.
    return NullSafeEquals(a, ValueTraits<B>::To(b));
  } else if constexpr (ValueConvertible<A> && std::is_same_v<B, Value>) {
    return NullSafeEquals(ValueTraits<A>::To(a), b);
  } else if constexpr (IsOptional<A>::value || NullablePointer<A>) {
    if (!a) {
      if constexpr (IsOptional<B>::value || NullablePointer<B>) return !b;
      return false;
    }
    // Only a is unwrapped here and b in a later pass, so an optional 3 equals both a plain 3 and
    // another optional 3.
    return NullSafeEquals(*a, b);
  } else if constexpr (IsOptional<B>::value || NullablePointer<B>) {
    return b && NullSafeEquals(a, *b);
  } else if constexpr (Sequence<A> && Sequence<B> && !std::is_convertible_v<const A&, std::string_view>) {
    auto ia = std::begin(a);
    auto ib = std::begin(b);
    for (; ia != std::end(a) && ib != std::end(b); ++ia, ++ib) {
      if (!NullSafeEquals(*ia, *ib)) return false;
    }
    // Both ranges must end together: 1, 2 against 1, 2, 3 gets through the loop and fails here.
    return ia == std::end(a) && ib == std::end(b);
  } else {
    // Plain C++ equality with its usual conversions: an int 3 equals a double 3.0 here, unlike two
    // Values of those kinds.
    return a == b;
  }
}

}  // namespace zub
