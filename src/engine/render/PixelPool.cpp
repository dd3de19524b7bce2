#include "engine/render/PixelPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>
#include <stdexcept>

namespace engine {

namespace {
constexpr size_t kAlign = 16;  // pixels: rows start on a cache line, as a vector's would for SIMD
}

size_t PixelPool::Rounded(size_t count) { return (count + kAlign - 1) / kAlign * kAlign; }

PixelPool::PixelPool(size_t bytes)
    : _capacity(bytes / sizeof(uint32_t) / kAlign * kAlign), _mapped(std::max<size_t>(_capacity, 1) * sizeof(uint32_t)) {
  // Mapped on its own, not taken from malloc (which may cut it from pages already used): a
  // page becomes resident only when a picture is first written to it.
  void* block = mmap(nullptr, _mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  _pixels = static_cast<uint32_t*>(block);
  if (_capacity > 0) _free.emplace(0, _capacity);
}

PixelPool::~PixelPool() { munmap(_pixels, _mapped); }

std::optional<size_t> PixelPool::Allocate(size_t count) {
  if (count == 0) return std::nullopt;
  const size_t need = Rounded(count);
  std::lock_guard lock(_mutex);
  // First fit from the start keeps what is used packed low, so the pages touched stay few.
  for (auto it = _free.begin(); it != _free.end(); ++it) {
    if (it->second < need) continue;
    const size_t offset = it->first, left = it->second - need;
    _free.erase(it);
    if (left > 0) _free.emplace(offset + need, left);
    _used += need;
    _touched = std::max(_touched, offset + need);
    return offset;
  }
  return std::nullopt;
}

void PixelPool::Free(size_t offset, size_t count) {
  const size_t length = Rounded(count);
  std::lock_guard lock(_mutex);
  if (offset + length > _capacity) throw std::out_of_range("[PixelPool] freed outside the pool");
  auto next = _free.lower_bound(offset);
  if (next != _free.end() && next->first < offset + length) throw std::logic_error("[PixelPool] freed twice");
  size_t start = offset, end = offset + length;
  if (next != _free.begin()) {
    auto prev = std::prev(next);
    if (prev->first + prev->second > offset) throw std::logic_error("[PixelPool] freed twice");
    if (prev->first + prev->second == offset) {
      start = prev->first;
      _free.erase(prev);
    }
  }
  if (next != _free.end() && next->first == end) {
    end += next->second;
    _free.erase(next);
  }
  _free.emplace(start, end - start);
  _used -= length;
}

size_t PixelPool::usedBytes() const {
  std::lock_guard lock(_mutex);
  return _used * sizeof(uint32_t);
}

void PixelPool::MakeResident() {
  std::lock_guard lock(_mutex);
  // Only the free runs: what is handed out may be in use on another thread.
  for (const auto& [offset, length] : _free) std::fill_n(_pixels + offset, length, 0u);
}

size_t PixelPool::touchedBytes() const {
  std::lock_guard lock(_mutex);
  return _touched * sizeof(uint32_t);
}

}  // namespace engine
