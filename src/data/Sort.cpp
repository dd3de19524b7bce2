/*
 * Builds sorts from ready orders or from one direction applied to several properties, and prints
 * them. An empty order list is a valid unsorted request, while an empty property list is an
 * argument error.
 */
#include "data/Sort.h"

#include <stdexcept>

namespace zub::data {

const Sort Sort::UNSORTED{};

Sort Sort::By(std::vector<Order> orders) {
  if (orders.empty()) return UNSORTED;
  return Sort(std::move(orders));
}

Sort Sort::By(Direction direction, const std::vector<std::string>& properties) {
  if (properties.empty()) throw std::invalid_argument("At least one property must be given!");
  std::vector<Order> orders;
  orders.reserve(properties.size());
  for (const auto& property : properties) orders.push_back(Order{direction, property, false});
  return Sort(std::move(orders));
}

const Sort& Sort::Unsorted() { return UNSORTED; }

std::string Sort::ToString() const {
  if (_orders.empty()) return "UNSORTED";
  std::string out;
  for (const auto& order : _orders) {
    // The separator depends on text already written, so a single order prints without a comma.
    if (!out.empty()) out += ", ";
    out += order.property + ": " + EnumUtils::GetName(order.direction);
  }
  return out;
}

}  // namespace zub::data
