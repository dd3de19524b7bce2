#pragma once
// Orders of records by their described properties: a list of (direction, property), the
// first deciding and each later one breaking the ties of those before it.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "util/EnumUtils.h"

namespace zub::data {

enum class Direction { ASC = 0, DESC = 1 };

struct Order {
  Direction direction = Direction::ASC;
  std::string property;
  // Kept for callers that state it; comparisons are by the property's own ordering.
  bool ignoreCase = false;
};

class Sort {
 public:
  // An empty list gives UNSORTED.
  static Sort By(std::vector<Order> orders);
  // One order per property, in the given order; std::invalid_argument "At least one
  // property must be given!" for none.
  static Sort By(Direction direction, const std::vector<std::string>& properties);
  static const Sort& Unsorted();
  static const Sort UNSORTED;

  const std::vector<Order>& orders() const { return _orders; }
  bool IsSorted() const { return !_orders.empty(); }
  bool IsUnsorted() const { return _orders.empty(); }
  auto begin() const { return _orders.begin(); }
  auto end() const { return _orders.end(); }

  // "bestScore: DESC, id: ASC", or "UNSORTED".
  std::string ToString() const;

 private:
  Sort() = default;
  explicit Sort(std::vector<Order> orders) : _orders(std::move(orders)) {}

  std::vector<Order> _orders;
};

}  // namespace zub::data

template <>
struct zub::EnumMembers<zub::data::Direction> {
  static constexpr std::array<std::pair<zub::data::Direction, const char*>, 2> list{
      {{zub::data::Direction::ASC, "ASC"}, {zub::data::Direction::DESC, "DESC"}}};
};
