#pragma once
// Packs sprite pictures into a few large textures, so that consecutive draws of one family
// (an alien's parts, a screen's widgets) share a texture and go to the GPU as one batch.
// Each picture keeps a one-texel border that repeats its edge, so bilinear filtering at
// its rim reads its own texels, never a neighbour's (nor the gaps, which hold anything). A
// picture taken out leaves its room for a later one of its size or smaller (art let go with
// a mission comes back at the same sizes); only long-lived art belongs here (the sprites of
// the game, not texts that change).

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SpriteAtlas {
 public:
  static constexpr int kPageSize = 2048;
  // Bigger pictures are better off in a texture of their own.
  static constexpr int kLargestPacked = 512;

  struct Place {
    SDL_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;     // the picture's own texels, as texture coordinates
    int x = 0, y = 0, width = 0, height = 0;  // the room it takes in the page, border included
    uint64_t resets = 0;                      // of the atlas when it was placed
  };

  // At most `maxPages` pages of `pageSize` texels square (0: no bound).
  explicit SpriteAtlas(SDL_Renderer* renderer, int pageSize = kPageSize, size_t maxPages = 0);
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  static bool Fits(int width, int height) { return width <= kLargestPacked && height <= kLargestPacked; }
  // Copies straight-alpha ARGB8888 pixels (rows of `width`) into a page; false when the
  // picture is too big, the pages are full or the renderer refuses a new page.
  bool Add(const uint32_t* pixels, int width, int height, Place& out);
  // Gives a place back: its room takes a later picture that fits in it. Places of pages
  // emptied by Reset since are ignored.
  void Remove(const Place& place);
  // Forgets every picture (the places handed out become free), keeping the pages.
  void Reset();
  size_t pages() const { return _pages.size(); }
  size_t bytes() const { return _pages.size() * static_cast<size_t>(_pageSize) * static_cast<size_t>(_pageSize) * 4; }

 private:
  struct Room {
    int x, y, width, height;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
    std::vector<Room> free;  // given back, not yet taken again
  };
  bool Reserve(int width, int height, size_t& page, int& x, int& y, Room& room);
  // The smallest room given back that the picture fits in.
  bool Reuse(int width, int height, size_t& page, Room& room);

  SDL_Renderer* _renderer;
  int _pageSize;
  size_t _maxPages;
  std::vector<Page> _pages;
  uint64_t _resets = 0;
  std::vector<uint32_t> _scratch;
};

}  // namespace engine
