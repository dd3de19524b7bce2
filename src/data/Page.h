#pragma once
// One page of records and how many records there are in all.

#include <cstdint>
#include <utility>
#include <vector>

#include "data/PageRequest.h"

namespace zub::data {

template <class T>
class IPage {
 public:
  virtual ~IPage() = default;
  virtual const std::vector<T>& GetContent() const = 0;
  virtual const PageRequest& GetPageable() const = 0;
  virtual int64_t GetTotalElements() const = 0;
  virtual int32_t GetTotalPages() const = 0;
};

template <class T>
class Page : public IPage<T> {
 public:
  // A page that is the last one with records, or that lies past a stale total, counts its
  // own records: the total is then offset + content size. Otherwise the given total holds
  // (an empty page cannot tell more).
  Page(std::vector<T> content, PageRequest pageable, int64_t total)
      : _content(std::move(content)), _pageable(std::move(pageable)), _totalElements(total) {
    const int64_t offset = _pageable.offset();
    if (!_content.empty() && offset + _pageable.pageSize() > total) {
      _totalElements = offset + static_cast<int64_t>(_content.size());
    }
  }

  const std::vector<T>& GetContent() const override { return _content; }
  const PageRequest& GetPageable() const override { return _pageable; }
  int64_t GetTotalElements() const override { return _totalElements; }
  int32_t GetTotalPages() const override {
    const int64_t size = _pageable.pageSize();
    return static_cast<int32_t>((_totalElements + size - 1) / size);
  }

 private:
  std::vector<T> _content;
  PageRequest _pageable;
  int64_t _totalElements;
};

}  // namespace zub::data
