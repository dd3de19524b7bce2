/*
 * Refuses a negative page index or a page size below one at construction, so page counts can
 * divide by the size.
 */
#include "data/PageRequest.h"

#include <stdexcept>
#include <utility>

namespace zub::data {

PageRequest::PageRequest(int32_t pageNo, int32_t pageSize, Sort sort)
    : _pageNo(pageNo), _pageSize(pageSize), _sort(std::move(sort)) {
  if (pageNo < 0) throw std::invalid_argument("Page index must not be less than zero!");
  if (pageSize < 1) throw std::invalid_argument("Page size must not be less than one!");
}

}  // namespace zub::data
