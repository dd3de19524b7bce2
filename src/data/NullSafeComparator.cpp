/*
 * Settles each comparison that involves a null and leaves the rest to the wrapped comparer, which
 * therefore never receives one.
 */
#include "data/NullSafeComparator.h"

#include <stdexcept>
#include <utility>

#include "data/ComparableComparator.h"

namespace zub::data {

NullSafeComparator::NullSafeComparator(bool nullsLow)
    : NullSafeComparator(ComparableComparator(), nullsLow, ComparableComparator().ToString()) {}

NullSafeComparator::NullSafeComparator(ValueComparer nonNullComparator, bool nullsLow, std::string nonNullText)
    : _nonNullComparator(std::move(nonNullComparator)), _nullsLow(nullsLow), _nonNullText(std::move(nonNullText)) {
  // Tests the member, because the parameter has already been moved from.
  if (!_nonNullComparator) throw std::invalid_argument("Non-null Comparator is required");
}

int NullSafeComparator::Compare(const Value& a, const Value& b) const {
  // Two nulls must tie before the single-null cases, or each would sort before the other. With
  // nulls low, null against 5 gives -1 and 5 against null gives 1.
  if (a.IsNull() && b.IsNull()) return 0;
  if (a.IsNull()) return _nullsLow ? -1 : 1;
  if (b.IsNull()) return _nullsLow ? 1 : -1;
  return _nonNullComparator(a, b);
}

std::string NullSafeComparator::ToString() const {
  return "NullSafeComparator: non-null comparator [" + _nonNullText + "]; " + (_nullsLow ? "nulls low" : "nulls high");
}

}  // namespace zub::data
