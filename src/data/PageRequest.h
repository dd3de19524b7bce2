#pragma once
// One page of a sorted query: page number from 0, page size, and the order of all records.

#include <cstdint>
#include <optional>

#include "data/Sort.h"

namespace zub::data {

class IPageable {
 public:
  virtual ~IPageable() = default;
  virtual int32_t pageNo() const = 0;
  virtual int32_t pageSize() const = 0;
  // The index of the page's first record among all records.
  virtual int64_t offset() const = 0;
  virtual const Sort& sort() const = 0;
  virtual bool isPaged() const = 0;
};

class PageRequest : public IPageable {
 public:
  // std::invalid_argument for a negative page or a size below 1.
  PageRequest(int32_t pageNo, int32_t pageSize, Sort sort);

  static PageRequest Of(int32_t page, int32_t size) { return PageRequest(page, size, Sort::UNSORTED); }
  static PageRequest Of(int32_t page, int32_t size, Sort sort) { return PageRequest(page, size, std::move(sort)); }
  static PageRequest Of(int32_t page, int32_t size, Direction direction, const std::vector<std::string>& properties) {
    return PageRequest(page, size, Sort::By(direction, properties));
  }

  int32_t pageNo() const override { return _pageNo; }
  int32_t pageSize() const override { return _pageSize; }
  int64_t offset() const override { return static_cast<int64_t>(_pageNo) * _pageSize; }
  const Sort& sort() const override { return _sort; }
  bool isPaged() const override { return true; }
  std::optional<PageRequest> ToOptional() const { return *this; }

 private:
  int32_t _pageNo;
  int32_t _pageSize;
  Sort _sort;
};

}  // namespace zub::data
