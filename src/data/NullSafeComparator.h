#pragma once
// Puts null values before (nulls low) or after (nulls high) every other value and leaves
// the rest to the comparator it wraps.

#include <functional>
#include <string>

#include "util/Value.h"

namespace zub::data {

using ValueComparer = std::function<int(const Value&, const Value&)>;

class NullSafeComparator {
 public:
  // Over the natural ordering (ComparableComparator).
  explicit NullSafeComparator(bool nullsLow);
  // std::invalid_argument "Non-null Comparator is required" for an empty comparer;
  // `nonNullText` names it in ToString.
  NullSafeComparator(ValueComparer nonNullComparator, bool nullsLow, std::string nonNullText);

  int Compare(const Value& a, const Value& b) const;
  int operator()(const Value& a, const Value& b) const { return Compare(a, b); }
  bool nullsLow() const { return _nullsLow; }
  // "NullSafeComparator: non-null comparator [ComparableComparator]; nulls low"
  std::string ToString() const;

 private:
  ValueComparer _nonNullComparator;
  bool _nullsLow;
  std::string _nonNullText;
};

}  // namespace zub::data
