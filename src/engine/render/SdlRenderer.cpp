#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/MemoryReport.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/GeometryPainter.h"
#include "engine/render/SoftwarePainter.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string_view(info.name) == "software";
}

bool SoftwareAsked() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return driver && std::string_view(driver) == "software";
}

bool ShowsNothing(const char* driver) {
  const std::string_view name = driver ? driver : "";
  return name == "offscreen" || name == "dummy" || name.empty();
}

// SDL_GetHint also reads the SDL_VIDEODRIVER environment variable.
bool DriverChosenOnPurpose() {
  const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return chosen && *chosen;
}

}  // namespace

SdlRenderer::SdlRenderer(const EngineOptions& options, bool offscreen) : _offscreen(offscreen) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("[Renderer] no video: ") + SDL_GetError());
    return;
  }
  _videoStarted = true;
  if (!offscreen && ShowsNothing(SDL_GetCurrentVideoDriver()) && !DriverChosenOnPurpose()) {
    Log::Error(std::string("[Renderer] no display: SDL fell back to the ") + SDL_GetCurrentVideoDriver() + " driver");
    _noDisplay = true;
    return;
  }
  Uint32 flags = offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!offscreen && options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  _windowedWidth = std::max(options.windowWidth, 1);
  _windowedHeight = std::max(options.windowHeight, 1);
  if (SDL_Rect usable; !offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // A window taller than the screen would hide the bottom of the game: it shrinks, keeping its shape.
    const float fit = std::min({1.0f, 0.95f * static_cast<float>(usable.w) / static_cast<float>(_windowedWidth),
                                0.92f * static_cast<float>(usable.h) / static_cast<float>(_windowedHeight)});
    _windowedWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(_windowedWidth) * fit)));
    _windowedHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(_windowedHeight) * fit)));
  }
  _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _windowedWidth,
                             _windowedHeight, flags);
  if (!_window) {
    Log::Error(std::string("[Renderer] cannot open a window: ") + SDL_GetError());
    return;
  }
  // A software renderer would otherwise back the window surface with a GL context, and
  // pay for a GL upload of every frame on top of drawing it.
  if (offscreen || SoftwareAsked()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!offscreen) SDL_SetWindowMinimumSize(_window, 150, 200);
  if (!offscreen) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
  if (!_renderer) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!_renderer) {
    Log::Error(std::string("[Renderer] no renderer: ") + SDL_GetError());
    return;
  }
  _software = IsSoftware(_renderer);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(_renderer, &info);
  Log::Info(std::string("[Renderer] ") + SDL_GetCurrentVideoDriver() + " / " + (info.name ? info.name : "?") +
            (offscreen ? " (offscreen)" : ""));
  if (_software) {
    _painter = std::make_unique<SoftwarePainter>(_window, _renderer, _offscreen);
  } else {
    _painter = std::make_unique<GeometryPainter>(_renderer);
  }
  _text = std::make_unique<TextRenderer>();
  // A test drawing offscreen must not be steered by a pad on the desk, nor frozen by focus.
  _input = std::make_unique<SdlInputSource>(SdlInputSource::Options{!offscreen, !offscreen});
  Resized();
}

SdlRenderer::~SdlRenderer() {
  _drawList.Clear();
  _input.reset();
  _text.reset();
  _painter.reset();  // its textures go before the renderer they belong to
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlRenderer::fullscreen() const {
  return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlRenderer::SetFullscreen(bool on) {
  if (!_window || _offscreen || on == fullscreen()) return;
  if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("[Renderer] cannot change full screen: ") + SDL_GetError());
    return;
  }
  if (!on) SDL_SetWindowSize(_window, _windowedWidth, _windowedHeight);
  Log::Info(on ? "[Renderer] full screen" : "[Renderer] windowed");
}

void SdlRenderer::Resized() {
  if (!_renderer) return;
  // Output size is in pixels; on a high-DPI display it exceeds the window's size.
  SDL_GetRendererOutputSize(_renderer, &_width, &_height);
  if (!fullscreen() && !(SDL_GetWindowFlags(_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
    SDL_GetWindowSize(_window, &_windowedWidth, &_windowedHeight);
  _hasFrame = false;
  Canvas::SetScreenSize(_width, _height);
  // Text pictures grow with the window: the busiest screens' texts take about 4 bytes a window
  // pixel (1.4 MB at 450 x 800), and the rest of the bound keeps the texts that come back.
  // Bounded this close, the bytes they hold do not swing by megabytes with what was shown last.
  if (_text) _text->SetCacheBytes(std::max<size_t>(2u << 20, size_t{6} * static_cast<size_t>(_width) * static_cast<size_t>(_height)));
}

Vector2 SdlRenderer::WindowToPixels(float x, float y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(_window, &ww, &wh);
  float sx = static_cast<float>(_width) / static_cast<float>(std::max(ww, 1));
  float sy = static_cast<float>(_height) / static_cast<float>(std::max(wh, 1));
  return {x * sx, static_cast<float>(_height) - y * sy};
}

void SdlRenderer::HandlePointer(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as synthetic mouse events; the finger events below carry them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      Input::Inject({e.type == SDL_MOUSEBUTTONDOWN ? PointerEventType::Down : PointerEventType::Up,
                     WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      Input::InjectMove(WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.type == SDL_FINGERDOWN && _finger < 0) _finger = e.tfinger.fingerId;
      if (e.tfinger.fingerId != _finger) return;
      // Finger positions are fractions of the window.
      Vector2 p{e.tfinger.x * static_cast<float>(_width), (1 - e.tfinger.y) * static_cast<float>(_height)};
      PointerEventType type = e.type == SDL_FINGERDOWN ? PointerEventType::Down
                              : e.type == SDL_FINGERUP ? PointerEventType::Up
                                                       : PointerEventType::Move;
      if (type == PointerEventType::Up) _finger = -1;
      Input::Inject({type, p});
      return;
    }
    default:
      return;
  }
}

bool SdlRenderer::PumpEvents() {
  if (!_renderer) return true;
  bool running = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    bool taken = false;
    for (auto& hook : _hooks) taken = hook(e) || taken;
    if (e.type == SDL_QUIT) running = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resized();
    if (!taken) HandlePointer(e);
    if (_input) _input->Handle(e, taken);
  }
  return running;
}

void SdlRenderer::Render(Scene& scene) {
  if (!_renderer) return;
  Canvas::SetScreenSize(_width, _height);
  _drawList.Build(scene);
  _text->TakeRasterisedCount();
  PaintScene();
  _texturesMade = _painter->texturesMade() + _text->TakeRasterisedCount();
  if (Engine* engine = Engine::Current()) engine->RunOverlays();
  _hasFrame = true;
  SDL_RenderPresent(_renderer);
  PrepareSome();
}

void SdlRenderer::PrepareAhead(std::vector<std::shared_ptr<Sprite>> sprites) {
  for (auto& sprite : sprites) {
    if (sprite) _ahead.push_back(std::move(sprite));
  }
}

void SdlRenderer::PrepareSome() {
  if (_ahead.empty()) return;
  const auto start = std::chrono::steady_clock::now();
  constexpr auto kBudget = std::chrono::milliseconds(2);
  // Pictures the warm-up has not made yet wait; drawing them here would be the stall this avoids.
  for (auto it = _ahead.begin(); it != _ahead.end() && std::chrono::steady_clock::now() - start < kBudget;) {
    if (!(*it)->ready()) {
      ++it;
      continue;
    }
    _painter->Prepare(**it);
    it = _ahead.erase(it);
  }
}

void SdlRenderer::PaintScene() {
  _frameTexts.clear();
  _previousTextScales.swap(_textScales);
  _textScales.clear();
  _painter->Begin(_clear, _width, _height);
  for (const DrawCommand& command : _drawList.commands()) {
    if (command.kind == DrawCommand::Kind::Image) {
      PaintImage(command);
    } else {
      PaintText(command);
    }
  }
  _painter->End();
}

void SdlRenderer::PaintImage(const DrawCommand& command) {
  PaintItem item;
  item.sprite = command.sprite.get();
  item.world = command.world;
  item.rect = command.rect;
  item.fill = command.fill;
  item.color = command.color;
  item.clipped = command.clipped;
  item.clip = command.clip;
  _painter->Paint(item);
}

SdlRenderer::TextRaster SdlRenderer::TextScale(const DrawCommand& command) {
  // A text at rest is rasterised at its size, once. A text that scales itself (a pop, a
  // pulse: its own object's scale is not 1 and has not settled) is drawn from the picture of
  // its size at scale 1, the one it shows at rest, so a pop costs one picture per text, not
  // one per step. Any other text whose size moves (a screen scaling in) reuses its last
  // picture while that is at most twice too big, and otherwise gets a new one half as big
  // again as it needs, on a grid of eight steps an octave and unhinted.
  const float scale = command.pixelScale;
  auto last = _previousTextScales.find(command.graphic);
  const bool known = last != _previousTextScales.end();
  const bool moving = known && std::fabs(last->second.shown - scale) > 1e-4f * scale;
  const int still = known && !moving ? last->second.still + 1 : 0;
  const float own = command.graphic ? std::fabs(command.graphic->transform().localScale().y) : 1.0f;
  // Half a second at one scale other than 1 is a text placed at that scale, not a pop.
  constexpr int kSettledFrames = 15;
  const bool selfScaled = own > 1e-3f && std::fabs(own - 1) > 1e-3f && still < kSettledFrames;
  TextRaster raster{scale, true};
  if (selfScaled) {
    raster = {scale / own, true};
  } else if (moving) {
    const TextState& was = last->second;
    if (std::fabs(was.raster - scale) <= 1e-4f * scale) {
      raster = {was.raster, was.hinted};  // arrived at the size of its picture (a pop settling)
    } else if (!was.hinted && was.raster >= scale && was.raster <= 2 * scale) {
      raster = {was.raster, false};
    } else {
      constexpr float kStepsPerOctave = 8;
      raster = {std::exp2(std::ceil(std::log2(scale * 1.5f) * kStepsPerOctave - 1e-3f) / kStepsPerOctave), false};
    }
  }
  _textScales[command.graphic] = {scale, raster.scale, raster.hinted, still};
  return raster;
}

void SdlRenderer::PaintText(const DrawCommand& command) {
  if (!_text || command.pixelScale <= 0) return;
  const TextRaster raster = TextScale(command);
  const float scale = raster.scale;
  TextRequest request{command.text, command.textStyle, command.color, scale, command.rect.size(), raster.hinted};
  TextRenderer::Image image = _text->Render(request);
  if (!image.sprite) return;
  // The block is placed in the rect by its alignment, in local units.
  const Rect& r = command.rect;
  const float w = static_cast<float>(image.width) / scale, h = static_cast<float>(image.height) / scale;
  const float x = command.textStyle.hAlign == HorizontalAlign::Left    ? r.xMin()
                  : command.textStyle.hAlign == HorizontalAlign::Right ? r.xMax() - w
                                                                       : r.center().x - w / 2;
  const float y = command.textStyle.vAlign == VerticalAlign::Top      ? r.yMax() - h
                  : command.textStyle.vAlign == VerticalAlign::Bottom ? r.yMin()
                                                                      : r.center().y - h / 2;
  PaintItem item;
  item.sprite = image.sprite.get();
  item.world = command.world;
  item.rect = {x, y, w, h};
  item.color = {1, 1, 1, command.color.a};
  item.clipped = command.clipped;
  item.clip = command.clip;
  item.snap = true;
  _painter->Paint(item);
  // The picture must live until the frame is on screen.
  _frameTexts.push_back(std::move(image.sprite));
}

bool SdlRenderer::ReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) {
  if (!_renderer || !_hasFrame) return false;
  if (_painter->ReadPresented(pixels, width, height)) return true;
  // What was presented cannot be read back from an accelerated renderer: paint the same
  // frame again (without the overlays) and read it before it would be shown.
  PaintScene();
  width = _width;
  height = _height;
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  const int rc = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
  if (rc != 0) Log::Error(std::string("[Renderer] cannot read the frame back: ") + SDL_GetError());
  return rc == 0;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!ReadPixels(pixels, w, h)) {
    Log::Error("[Renderer] no frame to save as " + path);
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  // The frame is opaque; a PNG with stray alpha would look washed out in viewers.
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
  for (auto& p : pixels) p |= 0xFF000000u;
  int rc = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) Log::Error("[Renderer] cannot write " + path + ": " + IMG_GetError());
  return rc == 0;
}

std::string SdlRenderer::MemoryUse() const {
  std::string line = "text pictures " + std::to_string(_text->cacheSize()) + " (" +
                     MemoryReport::Megabytes(_text->cacheBytes()) + "), fonts open " +
                     std::to_string(_text->fonts().openCount());
  if (_painter) {
    if (std::string painter = _painter->MemoryUse(); !painter.empty()) line += ", " + painter;
  }
  return line;
}

}  // namespace engine
