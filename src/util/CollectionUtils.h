#pragma once
// Collection operations over std::vector-like sequences and maps. Where a source may be
// absent, pass a pointer: a null source gives null (std::nullopt), the default element or
// -1, as each operation states. Predicates are std::function so that a null one can be
// refused ("predicate null") instead of crashing.

#include <functional>
#include <map>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "util/ConvertUtils.h"
#include "util/ObjectUtils.h"
#include "util/Value.h"

namespace zub {

template <class C>
using ElementOf = std::ranges::range_value_t<C>;

template <class C>
using PredicateOf = std::type_identity_t<std::function<bool(const ElementOf<C>&)>>;

class CollectionUtils {
 public:
  // "[" + elements + "]", the delimiter before an element once anything but "[" is
  // written; a null element adds no text, a map entry renders as "[key, value]". A null
  // sequence (null pointer, empty optional, null Value) gives "null".
  template <class S>
  static std::string ToString(const S& sequence, std::string_view delimiter = ",") {
    return ObjectUtils::SequenceToString(sequence, delimiter);
  }

  template <std::ranges::input_range C, class F>
  static auto Collect(const C& source, F transformer) {
    std::vector<std::decay_t<std::invoke_result_t<F&, const ElementOf<C>&>>> out;
    for (const auto& element : source) out.push_back(transformer(element));
    return out;
  }
  template <std::ranges::input_range C, class F>
  static auto Collect(const C* source, F transformer) -> std::optional<decltype(Collect(*source, transformer))> {
    if (source == nullptr) return std::nullopt;
    return Collect(*source, transformer);
  }

  // The first match, or the default element.
  template <std::ranges::input_range C>
  static ElementOf<C> Find(const C& source, const PredicateOf<C>& predicate) {
    RequirePredicate(predicate);
    for (const auto& element : source) {
      if (predicate(element)) return element;
    }
    return ElementOf<C>{};
  }
  template <std::ranges::input_range C>
  static ElementOf<C> Find(const C* source, const PredicateOf<C>& predicate) {
    if (source == nullptr) return ElementOf<C>{};
    return Find(*source, predicate);
  }

  template <std::ranges::input_range C>
  static std::vector<ElementOf<C>> FindAll(const C& source, const PredicateOf<C>& predicate) {
    RequirePredicate(predicate);
    std::vector<ElementOf<C>> out;
    for (const auto& element : source) {
      if (predicate(element)) out.push_back(element);
    }
    return out;
  }
  template <std::ranges::input_range C>
  static std::optional<std::vector<ElementOf<C>>> FindAll(const C* source, const PredicateOf<C>& predicate) {
    if (source == nullptr) return std::nullopt;
    return FindAll(*source, predicate);
  }

  template <std::ranges::input_range C>
  static int FindIndex(const C& source, const PredicateOf<C>& predicate) {
    RequirePredicate(predicate);
    int index = 0;
    for (const auto& element : source) {
      if (predicate(element)) return index;
      ++index;
    }
    return -1;
  }
  template <std::ranges::input_range C>
  static int FindIndex(const C* source, const PredicateOf<C>& predicate) {
    return source == nullptr ? -1 : FindIndex(*source, predicate);
  }

  template <std::ranges::input_range C>
  static std::vector<ElementOf<C>> ToList(const C& source) {
    return std::vector<ElementOf<C>>(std::ranges::begin(source), std::ranges::end(source));
  }

  template <std::ranges::input_range C>
  static std::vector<ElementOf<C>> ToArray(const C& collection) {
    return ToList(collection);
  }

  // Each element through ConvertUtils::ConvertTo(element, elementType).
  template <std::ranges::input_range C>
  static std::vector<Value> ToArray(const C& collection, TypeId elementType) {
    std::vector<Value> out;
    for (const auto& element : collection) out.push_back(ConvertUtils::ConvertTo(AsValue(element), elementType));
    return out;
  }

  // keyGetter(element) -> element; a later element with an equal key replaces the earlier.
  template <std::ranges::input_range C, class KeyGetter>
  static auto ToMap(const C& source, KeyGetter keyGetter) {
    std::map<std::decay_t<std::invoke_result_t<KeyGetter&, const ElementOf<C>&>>, ElementOf<C>> out;
    for (const auto& element : source) out.insert_or_assign(keyGetter(element), element);
    return out;
  }

  // Keys and values converted to keyType and valueType. A later equal key replaces the
  // value but keeps the position of the key's first insertion.
  template <std::ranges::input_range C, class KeyMapper, class ValueMapper>
  static ValueMap ToMap(const C& source, KeyMapper keyMapper, ValueMapper valueMapper, TypeId keyType,
                        TypeId valueType) {
    ValueMap out;
    for (const auto& element : source) {
      out.Set(ConvertUtils::ConvertTo(AsValue(keyMapper(element)), keyType),
              ConvertUtils::ConvertTo(AsValue(valueMapper(element)), valueType));
    }
    return out;
  }

  // False, and nothing appended, when either side is null.
  template <class T, std::ranges::input_range C>
  static bool AddAll(std::vector<T>* collection, const C* elements) {
    if (collection == nullptr || elements == nullptr) return false;
    AddAll(*collection, *elements);
    return true;
  }
  template <class T, std::ranges::input_range C>
  static void AddAll(std::vector<T>& collection, const C& elements) {
    collection.insert(collection.end(), std::ranges::begin(elements), std::ranges::end(elements));
  }
  template <class K, class V, class Cmp, class A>
  static void AddAll(std::map<K, V, Cmp, A>& map, const std::map<K, V, Cmp, A>& elements) {
    for (const auto& [key, value] : elements) map.insert_or_assign(key, value);
  }
  static void AddAll(ValueMap& map, const ValueMap& elements) {
    for (const auto& [key, value] : elements) map.Set(key, value);
  }

 private:
  template <class F>
  static void RequirePredicate(const F& predicate) {
    if (!predicate) throw std::invalid_argument("predicate null");
  }

  template <class T>
  static Value AsValue(const T& element) {
    if constexpr (std::is_same_v<T, Value>) {
      return element;
    } else if constexpr (ValueConvertible<T>) {
      return ValueTraits<T>::To(element);
    } else {
      return Value(element);
    }
  }
};

class CollectionExtensions {
 public:
  // False when the sequence is null.
  template <class T, std::ranges::input_range C>
  static bool AddAll(std::vector<T>& collection, const C* sequence) {
    if (sequence == nullptr) return false;
    CollectionUtils::AddAll(collection, *sequence);
    return true;
  }
};

}  // namespace zub
