#pragma once
// Draws the scene through SDL2: a portrait window (resizable, optionally full screen) with an
// accelerated renderer, or the software renderer when there is none; offscreen, a hidden
// window on SDL's "offscreen" driver with the software renderer, which needs no display at all.
// The window asks for the display's full pixel density, so on a high-DPI screen the canvas is
// drawn at its real pixels and text stays sharp. Keys, pads and the window's focus go to
// Input through an SdlInputSource.
//
// Each frame goes into a target texture that is then shown, so a screenshot can be read
// back at any time. The frame order is: draw list of the scene, engine overlays (the
// developer console), present.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/SdlInputSource.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace engine {

class Sprite;
class TextRenderer;

class SdlRenderer : public IRenderer {
 public:
  // Sees every SDL event before the game; returning true keeps the pointer part of it
  // from the game (the console uses this while it has the mouse).
  using EventHook = std::function<bool(const SDL_Event&)>;

  SdlRenderer(const EngineOptions& options, bool offscreen);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // False when no window or renderer could be made (the reason is in the log).
  bool ok() const { return _renderer != nullptr; }
  // A window was asked for, but SDL found no display and fell back on its own to a driver
  // that shows nothing (offscreen or dummy). A driver chosen on purpose through
  // SDL_VIDEODRIVER is not this case. The renderer is not made then: ok() is false.
  bool noDisplay() const { return _noDisplay; }
  bool offscreen() const { return _offscreen; }
  bool software() const { return _software; }

  bool PumpEvents() override;
  void Render(Scene& scene) override;
  bool SaveScreenshot(const std::string& path) override;
  int width() const override { return _width; }
  int height() const override { return _height; }
  void ToggleFullscreen() override { SetFullscreen(!fullscreen()); }

  // Full screen at the desktop's resolution, or back to the last windowed size.
  void SetFullscreen(bool on);
  bool fullscreen() const;
  // The window's size while not full screen, in screen coordinates (not pixels).
  int windowedWidth() const { return _windowedWidth; }
  int windowedHeight() const { return _windowedHeight; }

  // The last frame as straight-alpha ARGB8888, rows top to bottom.
  bool ReadPixels(std::vector<uint32_t>& pixels, int& width, int& height);

  SDL_Window* window() const { return _window; }
  SDL_Renderer* sdlRenderer() const { return _renderer; }
  void AddEventHook(EventHook hook) { _hooks.push_back(std::move(hook)); }
  const DrawList& drawList() const { return _drawList; }
  TextRenderer& text() { return *_text; }
  void SetClearColor(Color color) { _clear = color; }

 private:
  void Resized();
  void Draw(const DrawCommand& command);
  void DrawImage(const DrawCommand& command);
  void DrawText(const DrawCommand& command);
  SDL_Texture* TextureFor(const Sprite& sprite);
  Vector2 WindowToPixels(float x, float y) const;
  void HandlePointer(const SDL_Event& event);

  bool _offscreen;
  bool _software = false;
  bool _videoStarted = false;
  bool _noDisplay = false;
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  SDL_Texture* _frame = nullptr;
  int _width = 0, _height = 0;
  int _windowedWidth = 0, _windowedHeight = 0;
  Color _clear = Color::black();
  std::unique_ptr<TextRenderer> _text;
  std::vector<EventHook> _hooks;
  DrawList _drawList;
  // Sprite textures hold a weak link to this, so they are not freed after the renderer.
  std::shared_ptr<SDL_Renderer*> _life;
  int64_t _finger = -1;  // the finger that is the primary pointer, -1 when none
  bool _hasFrame = false;
  std::unique_ptr<SdlInputSource> _input;
};

}  // namespace engine
