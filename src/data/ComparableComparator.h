#pragma once
// The natural ordering of stored values: numbers by value (across number kinds), texts
// byte by byte, false before true. Values of different kinds, arrays and maps have no
// natural ordering and compare equal. Neither value may be null (NullSafeComparator
// handles nulls).

#include <string>

#include "util/Value.h"

namespace zub::data {

class ComparableComparator {
 public:
  int Compare(const Value& a, const Value& b) const;
  int operator()(const Value& a, const Value& b) const { return Compare(a, b); }

  // Whether values of a described field's type can be ordered at all.
  static bool HasNaturalOrdering(TypeId type);
  std::string ToString() const { return "ComparableComparator"; }
};

}  // namespace zub::data
