#pragma once
// Packs sprite pictures into a few large textures, so that consecutive draws of one family
// (an alien's parts, a screen's widgets) share a texture and go to the GPU as one batch.
// Each picture keeps a one-texel border that repeats its edge, so bilinear filtering at
// its rim reads its own texels, never a neighbour's (nor the gaps, which hold anything). Pictures are never taken out
// again: only long-lived art belongs here (the sprites of the game, not texts that change).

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
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the picture's own texels, as texture coordinates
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
  // Forgets every picture (the places handed out become free), keeping the pages.
  void Reset();
  size_t pages() const { return _pages.size(); }
  size_t bytes() const { return _pages.size() * static_cast<size_t>(_pageSize) * static_cast<size_t>(_pageSize) * 4; }

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
  };
  bool Reserve(int width, int height, size_t& page, int& x, int& y);

  SDL_Renderer* _renderer;
  int _pageSize;
  size_t _maxPages;
  std::vector<Page> _pages;
  std::vector<uint32_t> _scratch;
};

}  // namespace engine
