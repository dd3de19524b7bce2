#pragma once
// A fixed block of pixel memory, reserved once at its bound, that pictures of many sizes
// are cut from and handed back to. What a cache keeps in it costs the process the same
// whether the cache is full or half empty: pages once used stay with the pool rather than
// going back to the system and being taken again as entries come and go, so resident
// memory follows the most the cache ever held, not its fill level. Pages never used are
// never touched. Safe to use from any thread.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace engine {

class PixelPool {
 public:
  // Throws std::bad_alloc when the block cannot be mapped.
  explicit PixelPool(size_t bytes);
  ~PixelPool();
  PixelPool(const PixelPool&) = delete;
  PixelPool& operator=(const PixelPool&) = delete;

  // Room for `count` pixels (16-pixel aligned, lowest address first), or none when no free
  // run is that long.
  std::optional<size_t> Allocate(size_t count);
  // Hands back what Allocate gave for `count` pixels.
  void Free(size_t offset, size_t count);

  uint32_t* At(size_t offset) { return _pixels + offset; }
  const uint32_t* begin() const { return _pixels; }
  const uint32_t* end() const { return _pixels + _capacity; }

  size_t capacityBytes() const { return _capacity * sizeof(uint32_t); }
  size_t usedBytes() const;
  // The most of the pool ever handed out at once, from its start: the part of it resident,
  // unless the pool was made resident as a whole.
  size_t touchedBytes() const;
  // Writes every page of the pool now. A cache used for many minutes fills its pool a little
  // further with each rare peak, and the process would seem to grow with time: made resident
  // at once, the pool costs its bound from the start and nothing after.
  void MakeResident();

 private:
  static size_t Rounded(size_t count);

  size_t _capacity;  // in pixels
  uint32_t* _pixels;
  size_t _mapped;  // bytes
  mutable std::mutex _mutex;
  std::map<size_t, size_t> _free;  // offset -> length of each free run, neighbours merged
  size_t _used = 0;
  size_t _touched = 0;
};

}  // namespace engine
