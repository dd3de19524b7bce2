/*
 * Checks how Sort orders records and how the two comparators rank single values. SortedIds fills a
 * fresh in-memory store with four ships in a fixed order and returns the ids that FindAll yields,
 * so an expected list shows both the sorting and what happens to ties. The later tests compare
 * Value objects directly, where the sign of the result carries the answer.
 */
#include <gtest/gtest.h>

#include "data/ComparableComparator.h"
#include "data/DataTestSupport.h"
#include "data/MapKeyValueTemplate.h"
#include "data/NullSafeComparator.h"
#include "data/PropertyComparator.h"
#include "data/Sort.h"

using namespace data_test;
using zub::Value;
using zub::data::Direction;
using zub::data::Order;
using zub::data::Sort;

namespace {

// Stored in the order 3, 1, 4, 2: that is the order whatever cannot be sorted keeps.
std::vector<int32_t> SortedIds(const Sort& sort) {
  zub::data::MapKeyValueTemplate<Ship, int32_t> store;
  store.Insert(MakeShip(3, 3, "c", 1));
  store.Insert(MakeShip(1, 3, "b"));
  store.Insert(MakeShip(4, 5, "B"));
  store.Insert(MakeShip(2, 5, "a", 2));
  return Ids(store.FindAll(sort));
}

Sort By(std::initializer_list<std::pair<Direction, const char*>> orders) {
  std::vector<Order> list;
  for (auto [direction, property] : orders) list.push_back(Order{direction, property, false});
  return Sort::By(list);
}

}  // namespace

TEST(SortTest, RecordsSortByTheirPropertiesAndTiesGoToTheNextOrder) {
  struct Case {
    const char* what;
    Sort sort;
    std::vector<int32_t> ids;
  };
  // Ship 3 has rank 1 and ship 2 has rank 2, while ships 1 and 4 have none. Both rank cases expect
  // 1 before 4, so ties keep their stored order even when the direction is descending: 2, 3, 1, 4
  // and not 2, 3, 4, 1.
  const std::vector<Case> cases = {
      {"level down, then id up", By({{Direction::DESC, "level"}, {Direction::ASC, "id"}}), {2, 4, 1, 3}},
      {"level up, then id down", By({{Direction::ASC, "level"}, {Direction::DESC, "id"}}), {3, 1, 4, 2}},
      {"texts byte by byte: capitals first", Sort::By(Direction::ASC, {"name"}), {4, 2, 1, 3}},
      {"nulls first going up", Sort::By(Direction::ASC, {"rank"}), {1, 4, 3, 2}},
      {"nulls last going down", Sort::By(Direction::DESC, {"rank"}), {2, 3, 1, 4}},
      {"a property the type lacks", Sort::By(Direction::ASC, {"speed"}), {3, 1, 4, 2}},
      {"a property without natural order", Sort::By(Direction::DESC, {"crew"}), {3, 1, 4, 2}},
      {"a missing property, then a real one", By({{Direction::ASC, "speed"}, {Direction::ASC, "id"}}), {1, 2, 3, 4}},
      {"unsorted", Sort::Unsorted(), {3, 1, 4, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(SortedIds(c.sort), c.ids) << c.what;
}

TEST(SortTest, BuildingSortsChecksItsArguments) {
  try {
    // An empty property list throws, while an empty list of orders, tried further down, gives an
    // unsorted Sort.
    Sort::By(Direction::DESC, {});
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "At least one property must be given!");
  }
  EXPECT_TRUE(Sort::By(std::vector<Order>{}).IsUnsorted());
  Sort two = Sort::By(Direction::DESC, {"level", "id"});
  ASSERT_TRUE(two.IsSorted());
  EXPECT_EQ(two.ToString(), "level: DESC, id: DESC");
}

TEST(SortTest, NaturalOrderingOfStoredValues) {
  struct Case {
    Value a, b;
    int expected;
  };
  // Converted to double, the two int64 values would both be 9007199254740992 and compare as 0, so
  // the expected 1 needs an integer comparison.
  const std::vector<Case> cases = {
      {Value(2), Value(2.5), -1},
      {Value(int64_t{9007199254740993}), Value(int64_t{9007199254740992}), 1},  // beyond a double's precision
      {Value(3.0f), Value(3), 0},
      {Value("apple"), Value("banana"), -1},
      {Value(true), Value(false), 1},
      {Value("3"), Value(3), 0},  // different kinds: no order
  };
  zub::data::ComparableComparator comparator;
  for (const auto& c : cases) {
    EXPECT_EQ(comparator.Compare(c.a, c.b), c.expected) << c.a.ToString() << " vs " << c.b.ToString();
    // Swapping the operands must flip the sign; a 0 stays 0, also for kinds that have no order.
    EXPECT_EQ(comparator.Compare(c.b, c.a), -c.expected) << c.b.ToString() << " vs " << c.a.ToString();
  }
}

TEST(SortTest, NullSafeComparatorPlacesNullsAndNamesItself) {
  // The flag decides whether a null ranks below or above a value; two nulls are equal, and two
  // values go on to the wrapped comparator.
  zub::data::NullSafeComparator low(true);
  zub::data::NullSafeComparator high(false);
  EXPECT_EQ(low.Compare(Value(), Value(1)), -1);
  EXPECT_EQ(low.Compare(Value(1), Value()), 1);
  EXPECT_EQ(high.Compare(Value(), Value(1)), 1);
  EXPECT_EQ(high.Compare(Value(), Value()), 0);
  EXPECT_EQ(low.Compare(Value(1), Value(2)), -1);
  EXPECT_EQ(low.ToString(), "NullSafeComparator: non-null comparator [ComparableComparator]; nulls low");
  EXPECT_EQ(high.ToString(), "NullSafeComparator: non-null comparator [ComparableComparator]; nulls high");
  try {
    zub::data::NullSafeComparator(nullptr, true, "none");
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Non-null Comparator is required");
  }
}
