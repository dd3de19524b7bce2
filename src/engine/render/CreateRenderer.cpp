/*
 * Chooses between drawing through SDL and drawing nothing, and returns a renderer even when SDL
 * fails.
 */
#include "engine/render/CreateRenderer.h"

#include "engine/log/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

std::unique_ptr<IRenderer> CreateRenderer(const EngineOptions& options, bool offscreen) {
  // Either source can ask for offscreen, and it outranks headless: such a run still goes to SDL.
  offscreen = offscreen || options.offscreen;
  if (options.headless && !offscreen) {
    return std::make_unique<NullRenderer>(options.windowWidth, options.windowHeight);
  }
  auto sdl = std::make_unique<SdlRenderer>(options, offscreen);
  if (sdl->ok()) return sdl;
  Log::Error("[Renderer] falling back to drawing nothing");
  return std::make_unique<NullRenderer>(options.windowWidth, options.windowHeight);
}

}  // namespace engine
