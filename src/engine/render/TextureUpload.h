#pragma once
// Turns premultiplied ARGB32 pixels (cairo's format, and what text composition makes)
// into SDL textures. They are un-premultiplied on the way, so every renderer,
// including the software one, blends them with plain SDL_BLENDMODE_BLEND.

#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureUpload {
 public:
  // `pitch` in pixels. Null (with an error line) when the renderer refuses.
  static SDL_Texture* FromPremultiplied(SDL_Renderer* renderer, const uint32_t* pixels, int width, int height,
                                        int pitch);
  // Straight-alpha ARGB8888 rows of `width` pixels.
  static SDL_Texture* FromStraight(SDL_Renderer* renderer, const uint32_t* pixels, int width, int height);
  static uint32_t Unpremultiply(uint32_t argb);
};

}  // namespace engine
