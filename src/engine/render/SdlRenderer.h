#pragma once
// Draws the scene through SDL2: a portrait window (resizable, optionally full screen) with an
// accelerated renderer, or the software renderer when there is none; offscreen, a hidden
// window on SDL's "offscreen" driver with the software renderer, which needs no display at all.
// The window asks for the display's full pixel density, so on a high-DPI screen the canvas is
// drawn at its real pixels and text stays sharp. Keys, pads and the window's focus go to
// Input through an SdlInputSource.
//
// The frame order is: draw list of the scene, engine overlays (the developer console),
// present. With SDL's software renderer the scene's pixels are written by our own
// compositor straight into the window surface (SoftwarePainter); with an accelerated one
// they go as batched triangles from atlas textures (GeometryPainter). Either way the frame
// is drawn once, into the window, and a screenshot reads it back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/SdlInputSource.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace engine {

class FramePainter;
class Graphic;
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
  std::string MemoryUse() const override;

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
  FramePainter& painter() { return *_painter; }
  // Sprites a screen will show: each is made ready for drawing (learnt, uploaded) in the
  // time left after a frame, once its picture exists, a few milliseconds a frame.
  void PrepareAhead(std::vector<std::shared_ptr<Sprite>> sprites);
  size_t preparing() const { return _ahead.size(); }
  // Textures (and rasterised texts) made for the last frame; a screen at rest makes none.
  int texturesMade() const { return _texturesMade; }

 private:
  void Resized();
  void PaintScene();
  void PrepareSome();
  void PaintImage(const DrawCommand& command);
  void PaintText(const DrawCommand& command);
  struct TextRaster {
    float scale;  // pixels per unit the picture is rasterised at
    bool hinted;
  };
  TextRaster TextScale(const DrawCommand& command);
  Vector2 WindowToPixels(float x, float y) const;
  void HandlePointer(const SDL_Event& event);

  bool _offscreen;
  bool _software = false;
  bool _videoStarted = false;
  bool _noDisplay = false;
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  int _width = 0, _height = 0;
  int _windowedWidth = 0, _windowedHeight = 0;
  Color _clear = Color::black();
  std::unique_ptr<FramePainter> _painter;
  std::unique_ptr<TextRenderer> _text;
  std::vector<EventHook> _hooks;
  DrawList _drawList;
  // How each text was shown and rasterised, this frame and the one before.
  struct TextState {
    float shown;
    float raster;
    bool hinted;
    int still;  // frames in a row it was shown at this size
  };
  std::unordered_map<const Graphic*, TextState> _textScales, _previousTextScales;
  // Text pictures of this frame, kept until it is on screen even if the cache lets go.
  std::vector<std::shared_ptr<Sprite>> _frameTexts;
  int _texturesMade = 0;
  std::vector<std::shared_ptr<Sprite>> _ahead;
  int64_t _finger = -1;  // the finger that is the primary pointer, -1 when none
  bool _hasFrame = false;
  std::unique_ptr<SdlInputSource> _input;
};

}  // namespace engine
