#pragma once
// Compares two records by one described property, nulls first and ascending unless told
// otherwise. A property the type does not describe, or whose type has no natural ordering,
// compares every pair as equal: a sort by it leaves the order as the sort finds it.

#include <functional>
#include <string>
#include <utility>

#include "data/ComparableComparator.h"
#include "data/NullSafeComparator.h"
#include "util/Describe.h"

namespace zub::data {

template <class T>
using Comparer = std::function<int(const T&, const T&)>;

template <Described T>
class PropertyComparator {
 public:
  explicit PropertyComparator(std::string path) : _path(std::move(path)) {}

  // Descending: the whole result turns around, nulls included.
  PropertyComparator& Desc() {
    asc = false;
    return *this;
  }

  int Compare(const T& x, const T& y) const {
    const FieldInfo<T>* field = Describe<T>().Find(_path);
    if (field == nullptr || !ComparableComparator::HasNaturalOrdering(field->Type())) return 0;
    const int result = NullSafeComparator(nullsFirst).Compare(field->Get(x), field->Get(y));
    return asc ? result : -result;
  }
  int operator()(const T& x, const T& y) const { return Compare(x, y); }

  const std::string& path() const { return _path; }

  bool asc = true;
  bool nullsFirst = true;

 private:
  std::string _path;
};

// The first comparer decides; `other` is asked only on a tie.
template <class T>
class ThenComparer {
 public:
  ThenComparer(Comparer<T> first, Comparer<T> other) : _first(std::move(first)), _other(std::move(other)) {}
  int operator()(const T& x, const T& y) const {
    const int result = _first(x, y);
    return result != 0 ? result : _other(x, y);
  }

 private:
  Comparer<T> _first;
  Comparer<T> _other;
};

class ComparerUtils {
 public:
  template <class T>
  static Comparer<T> ThenComparing(Comparer<T> first, Comparer<T> other) {
    return ThenComparer<T>(std::move(first), std::move(other));
  }
};

}  // namespace zub::data
