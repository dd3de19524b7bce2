#pragma once
// An allocator that hands out one block over and over, so that what is freed and made again
// lands at the very same address (as a real allocator may well do). Allocating while the
// block is still taken throws, as it would hand out memory in use.

#include <cstddef>
#include <new>

template <class T>
struct SameBlock {
  static constexpr size_t kBytes = 512;
  using value_type = T;
  std::byte* block;
  bool* taken;
  SameBlock(std::byte* b, bool* t) : block(b), taken(t) {}
  template <class U>
  SameBlock(const SameBlock<U>& other) : block(other.block), taken(other.taken) {}
  T* allocate(size_t n) {
    if (n * sizeof(T) > kBytes || *taken) throw std::bad_alloc();
    *taken = true;
    return reinterpret_cast<T*>(block);
  }
  void deallocate(T*, size_t) { *taken = false; }
  template <class U>
  bool operator==(const SameBlock<U>& other) const {
    return block == other.block;
  }
};
