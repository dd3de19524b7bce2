#include "data/ComparableComparator.h"

#include <cmath>
#include <cstdint>

namespace zub::data {

namespace {

template <class N>
int Sign(N a, N b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

bool IsInteger(const Value& v) { return v.Kind() == ValueKind::Int32 || v.Kind() == ValueKind::Int64; }

int64_t AsInteger(const Value& v) { return v.Kind() == ValueKind::Int32 ? v.AsInt32() : v.AsInt64(); }

double AsReal(const Value& v) {
  switch (v.Kind()) {
    case ValueKind::Int32:
      return v.AsInt32();
    case ValueKind::Int64:
      return static_cast<double>(v.AsInt64());
    case ValueKind::Float:
      return v.AsFloat();
    default:
      return v.AsDouble();
  }
}

}  // namespace

int ComparableComparator::Compare(const Value& a, const Value& b) const {
  if (a.IsNumber() && b.IsNumber()) {
    // Whole numbers compare exactly: two 64-bit ids differ even where doubles would not.
    if (IsInteger(a) && IsInteger(b)) return Sign(AsInteger(a), AsInteger(b));
    const double x = AsReal(a);
    const double y = AsReal(b);
    // NaN sits after every number, so a sort never sees an inconsistent order.
    if (std::isnan(x) || std::isnan(y)) return Sign(std::isnan(x), std::isnan(y));
    return Sign(x, y);
  }
  if (a.IsString() && b.IsString()) {
    const int c = a.AsString().compare(b.AsString());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  if (a.Kind() == ValueKind::Bool && b.Kind() == ValueKind::Bool) return Sign(a.AsBool(), b.AsBool());
  return 0;
}

bool ComparableComparator::HasNaturalOrdering(TypeId type) {
  switch (type) {
    case TypeId::Bool:
    case TypeId::Int32:
    case TypeId::Int64:
    case TypeId::Float:
    case TypeId::Double:
    case TypeId::String:
    case TypeId::Other:  // a field that holds any scalar: decided value by value
      return true;
    default:
      return false;
  }
}

}  // namespace zub::data
