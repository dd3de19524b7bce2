/*
 * Makes static textures from pixel rows: premultiplied input is first converted into a tightly
 * packed straight-alpha copy, then takes the same path as input that was straight already.
 */
#include "engine/render/TextureUpload.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

// Divides each channel by alpha, rounding to nearest: 64 at alpha 128 becomes (16320 + 64) / 128 =
// 128. Clear pixels leave early, which also avoids dividing by zero, and the cap keeps a channel
// larger than its alpha from spilling into its neighbour.
uint32_t TextureUpload::Unpremultiply(uint32_t argb) {
  uint32_t a = argb >> 24;
  if (a == 0) return 0;
  if (a == 255) return argb;
  auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  uint32_t r = channel((argb >> 16) & 255), g = channel((argb >> 8) & 255), b = channel(argb & 255);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

SDL_Texture* TextureUpload::FromPremultiplied(SDL_Renderer* renderer, const uint32_t* pixels, int width, int height,
                                              int pitch) {
  if (!renderer || !pixels || width <= 0 || height <= 0) return nullptr;
  std::vector<uint32_t> straight(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // The pointer steps in whole pixels, so a pitch in bytes would land four times too far.
    const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
    uint32_t* out = straight.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x) out[x] = Unpremultiply(row[x]);
  }
  return FromStraight(renderer, straight.data(), width, height);
}

SDL_Texture* TextureUpload::FromStraight(SDL_Renderer* renderer, const uint32_t* pixels, int width, int height) {
  if (!renderer || !pixels || width <= 0 || height <= 0) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) {
    Log::Error(std::string("[Renderer] cannot create a texture: ") + SDL_GetError());
    return nullptr;
  }
  // SDL takes the pitch in bytes and copies the pixels, so the caller's buffer may go afterwards.
  SDL_UpdateTexture(texture, nullptr, pixels, width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace engine
