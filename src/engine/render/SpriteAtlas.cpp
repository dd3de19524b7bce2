/*
 * Places pictures on shelves: rows filled from left to right, each as high as the picture that
 * opened it, stacked downwards in a page. Add asks Reserve for space, which tries rooms given back
 * first, then the current shelf of each page, then a new page. It then uploads the bordered
 * picture and fills in a Place, which the caller hands to Remove later. A reset counter tells
 * current places from stale ones.
 */
#include "engine/render/SpriteAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

namespace engine {

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, int pageSize, size_t maxPages)
    : _renderer(renderer), _pageSize(pageSize), _maxPages(maxPages) {}

// Raising the counter makes older places stale, so a late Remove cannot free room that a new
// picture has taken.
void SpriteAtlas::Reset() {
  for (Page& page : _pages) {
    page.shelfY = page.shelfHeight = page.cursorX = 0;
    page.free.clear();
  }
  ++_resets;
}

void SpriteAtlas::Remove(const Place& place) {
  if (!place.texture || place.resets != _resets || place.width <= 0) return;
  for (Page& page : _pages) {
    if (page.texture == place.texture) page.free.push_back({place.x, place.y, place.width, place.height});
  }
}

// Takes the room with the smallest area, the first found on a tie. It leaves the free list whole
// and is not split.
bool SpriteAtlas::Reuse(int width, int height, size_t& page, Room& room) {
  bool found = false;
  size_t at = 0;
  for (size_t i = 0; i < _pages.size(); ++i) {
    const std::vector<Room>& free = _pages[i].free;
    for (size_t j = 0; j < free.size(); ++j) {
      const Room& r = free[j];
      if (r.width < width || r.height < height) continue;
      if (found && static_cast<int64_t>(r.width) * r.height >= static_cast<int64_t>(room.width) * room.height) continue;
      found = true;
      page = i;
      at = j;
      room = r;
    }
  }
  if (found) _pages[page].free.erase(_pages[page].free.begin() + static_cast<ptrdiff_t>(at));
  return found;
}

// Must run before the renderer is destroyed, since SDL destroys a renderer's textures along with
// it.
SpriteAtlas::~SpriteAtlas() {
  for (Page& page : _pages) SDL_DestroyTexture(page.texture);
}

// Sizes here include the border. On success, room is what the place occupies, which may be larger
// than asked when it is reused.
bool SpriteAtlas::Reserve(int width, int height, size_t& page, int& x, int& y, Room& room) {
  if (width > _pageSize || height > _pageSize) return false;
  if (Reuse(width, height, page, room)) {
    x = room.x;
    y = room.y;
    return true;
  }
  room = {0, 0, width, height};
  for (size_t i = 0; i < _pages.size(); ++i) {
    Page& p = _pages[i];
    // Only the lowest shelf of a page is open; starting another gives up the rest of it until
    // Reset. After a Reset the shelf height is 0, so the first picture opens a shelf at the top.
    if (p.cursorX + width > _pageSize || height > p.shelfHeight) {
      // A new shelf under the current one, when the page has room for it.
      if (p.shelfY + p.shelfHeight + height > _pageSize) continue;
      p.shelfY += p.shelfHeight;
      p.shelfHeight = height;
      p.cursorX = 0;
    }
    page = i;
    x = room.x = p.cursorX;
    y = room.y = p.shelfY;
    p.cursorX += width;
    return true;
  }
  if (_maxPages > 0 && _pages.size() >= _maxPages) return false;
  SDL_Texture* texture =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, _pageSize, _pageSize);
  if (!texture) {
    Log::Error(std::string("[Renderer] cannot create an atlas page: ") + SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  // Pages are not cleared: filtering never reaches past a picture's repeated edge, so the
  // gaps between pictures are never read.
  _pages.push_back({texture, 0, height, width, {}});
  page = _pages.size() - 1;
  x = 0;
  y = 0;
  return true;
}

bool SpriteAtlas::Add(const uint32_t* pixels, int width, int height, Place& out) {
  if (!pixels || width <= 0 || height <= 0 || !Fits(width, height)) return false;
  const int pw = width + 2, ph = height + 2;
  size_t page = 0;
  int x = 0, y = 0;
  Room room{};
  if (!Reserve(pw, ph, page, x, y, room)) return false;
  // The picture with its edge repeated once all round.
  _scratch.resize(static_cast<size_t>(pw) * static_cast<size_t>(ph));
  for (int row = 0; row < ph; ++row) {
    // For a height of 4, rows 0 to 5 read source rows 0, 0, 1, 2, 3, 3.
    const int sy = std::clamp(row - 1, 0, height - 1);
    const uint32_t* in = pixels + static_cast<size_t>(sy) * static_cast<size_t>(width);
    uint32_t* o = _scratch.data() + static_cast<size_t>(row) * static_cast<size_t>(pw);
    o[0] = in[0];
    std::copy(in, in + width, o + 1);
    o[pw - 1] = in[width - 1];
  }
  const SDL_Rect area{x, y, pw, ph};
  SDL_UpdateTexture(_pages[page].texture, &area, _scratch.data(), pw * 4);
  const auto size = static_cast<float>(_pageSize);
  out.texture = _pages[page].texture;
  // The coordinates skip the border: 32 texels placed at x 0 in a 2048 page run from 1/2048 to
  // 33/2048.
  out.u0 = static_cast<float>(x + 1) / size;
  out.v0 = static_cast<float>(y + 1) / size;
  out.u1 = static_cast<float>(x + 1 + width) / size;
  out.v1 = static_cast<float>(y + 1 + height) / size;
  // The whole room is recorded, not just the part used, so that Remove gives all of it back: a
  // 34x34 area in a 66x66 room returns 66x66.
  out.x = room.x;
  out.y = room.y;
  out.width = room.width;
  out.height = room.height;
  out.resets = _resets;
  return true;
}

}  // namespace engine
