#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/FillGeometry.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureUpload.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// A sprite's texture, kept in Sprite::rendererCache. Sprites can outlive the renderer
// (they belong to the resource registry); a texture whose renderer is gone was freed
// with it and must not be freed again.
struct SpriteTexture {
  std::weak_ptr<SDL_Renderer*> owner;
  SDL_Texture* texture = nullptr;
  ~SpriteTexture() {
    if (!owner.expired() && texture) SDL_DestroyTexture(texture);
  }
};

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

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

SdlRenderer::SdlRenderer(const EngineOptions& options, bool offscreen)
    : _offscreen(offscreen), _life(std::make_shared<SDL_Renderer*>(nullptr)) {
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
  if (!offscreen) SDL_SetWindowMinimumSize(_window, 150, 200);
  if (!offscreen) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
  if (!_renderer) {
    // A software renderer would otherwise back the window surface with a GL context.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    _software = true;
  }
  if (!_renderer) {
    Log::Error(std::string("[Renderer] no renderer: ") + SDL_GetError());
    return;
  }
  *_life = _renderer;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(_renderer, &info);
  Log::Info(std::string("[Renderer] ") + SDL_GetCurrentVideoDriver() + " / " + (info.name ? info.name : "?") +
            (offscreen ? " (offscreen)" : ""));
  _text = std::make_unique<TextRenderer>(_renderer);
  // A test drawing offscreen must not be steered by a pad on the desk, nor frozen by focus.
  _input = std::make_unique<SdlInputSource>(SdlInputSource::Options{!offscreen, !offscreen});
  Resized();
}

SdlRenderer::~SdlRenderer() {
  _input.reset();
  _text.reset();
  _life.reset();  // sprite textures die with the renderer from here on
  if (_frame) SDL_DestroyTexture(_frame);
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
  if (_frame) SDL_DestroyTexture(_frame);
  _frame = nullptr;
  if (SDL_RenderTargetSupported(_renderer)) {
    _frame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _width, _height);
  }
  _hasFrame = false;
  Canvas::SetScreenSize(_width, _height);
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

SDL_Texture* SdlRenderer::TextureFor(const Sprite& sprite) {
  if (auto* cached = static_cast<SpriteTexture*>(sprite.rendererCache.get())) {
    if (auto owner = cached->owner.lock(); owner && *owner == _renderer) return cached->texture;
  }
  const Bitmap& bitmap = sprite.bitmap();
  auto entry = std::make_shared<SpriteTexture>();
  entry->owner = _life;
  if (!bitmap.Empty() &&
      bitmap.pixels.size() >= static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height)) {
    entry->texture =
        TextureUpload::FromPremultiplied(_renderer, bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.width);
  }
  sprite.rendererCache = entry;
  return entry->texture;
}

void SdlRenderer::Render(Scene& scene) {
  if (!_renderer) return;
  Canvas::SetScreenSize(_width, _height);
  _drawList.Build(scene);
  if (_frame) SDL_SetRenderTarget(_renderer, _frame);
  SDL_Color clear = ToSdl(_clear);
  SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_RenderClear(_renderer);
  for (const DrawCommand& command : _drawList.commands()) Draw(command);
  SDL_RenderSetClipRect(_renderer, nullptr);
  if (Engine* engine = Engine::Current()) engine->RunOverlays();
  if (_frame) {
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _frame, nullptr, nullptr);
  }
  _hasFrame = true;
  SDL_RenderPresent(_renderer);
}

void SdlRenderer::Draw(const DrawCommand& command) {
  if (command.clipped) {
    // Clip rectangles are y up; SDL's are y down, in whole pixels.
    const Rect& c = command.clip;
    int x0 = static_cast<int>(std::floor(c.xMin())), x1 = static_cast<int>(std::ceil(c.xMax()));
    int top = _height - static_cast<int>(std::ceil(c.yMax())),
        bottom = _height - static_cast<int>(std::floor(c.yMin()));
    SDL_Rect clip{x0, top, x1 - x0, bottom - top};
    if (clip.w <= 0 || clip.h <= 0) return;
    SDL_RenderSetClipRect(_renderer, &clip);
  } else {
    SDL_RenderSetClipRect(_renderer, nullptr);
  }
  if (command.kind == DrawCommand::Kind::Image) {
    DrawImage(command);
  } else {
    DrawText(command);
  }
}

void SdlRenderer::DrawImage(const DrawCommand& command) {
  std::vector<MeshVertex> mesh = FillGeometry::Build(command.rect, command.fill);
  if (mesh.empty()) return;
  SDL_Texture* texture = command.sprite ? TextureFor(*command.sprite) : nullptr;
  if (command.sprite && !texture) return;
  SDL_Color color = ToSdl(command.color);
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(mesh.size());
  for (const MeshVertex& v : mesh) {
    Vector2 p = command.world.Apply(v.position);
    vertices.push_back({{p.x, static_cast<float>(_height) - p.y}, color, {v.uv.x, v.uv.y}});
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void SdlRenderer::DrawText(const DrawCommand& command) {
  if (!_text || command.pixelScale <= 0) return;
  TextRequest request{command.text, command.textStyle, command.color, command.pixelScale, command.rect.size()};
  TextRenderer::Texture t = _text->Render(request);
  if (!t.texture) return;
  // The block is placed in the rect by its alignment, in local units.
  const Rect& r = command.rect;
  float w = static_cast<float>(t.width) / command.pixelScale, h = static_cast<float>(t.height) / command.pixelScale;
  float x = command.textStyle.hAlign == HorizontalAlign::Left    ? r.xMin()
            : command.textStyle.hAlign == HorizontalAlign::Right ? r.xMax() - w
                                                                 : r.center().x - w / 2;
  float y = command.textStyle.vAlign == VerticalAlign::Top      ? r.yMax() - h
            : command.textStyle.vAlign == VerticalAlign::Bottom ? r.yMin()
                                                                : r.center().y - h / 2;
  // An upright text goes as one copy: the software renderer's geometry drops some
  // axis-aligned textured quads (SDL 2.26), and a copy is what such a quad is anyway.
  if (command.world.b == 0 && command.world.c == 0 && command.world.a > 0 && command.world.d > 0) {
    const Vector2 lo = command.world.Apply({x, y});
    const Vector2 hi = command.world.Apply({x + w, y + h});
    const SDL_FRect dst{std::round(lo.x), std::round(static_cast<float>(_height) - hi.y), std::round(hi.x - lo.x),
                        std::round(hi.y - lo.y)};
    SDL_SetTextureAlphaMod(t.texture, Byte(command.color.a));
    SDL_RenderCopyF(_renderer, t.texture, nullptr, &dst);
    return;
  }
  auto mesh = FillGeometry::Quad({x, y, w, h});
  SDL_Color color{255, 255, 255, Byte(command.color.a)};
  std::vector<SDL_Vertex> vertices;
  for (const MeshVertex& v : mesh) {
    Vector2 p = command.world.Apply(v.position);
    // Snap axis-aligned text to whole pixels so glyphs stay crisp.
    if (command.world.b == 0 && command.world.c == 0) p = {std::round(p.x), std::round(p.y)};
    vertices.push_back({{p.x, static_cast<float>(_height) - p.y}, color, {v.uv.x, v.uv.y}});
  }
  const Matrix2D& m = command.world;
  if (m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
    // Upright text is a plain copy: SDL's software renderer drops some textured quads drawn
    // as geometry (a 35 x 29 "Bat" vanished while a 27 x 29 "Bâ" showed), a copy it never drops.
    const SDL_FRect to{vertices[1].position.x, vertices[1].position.y, vertices[2].position.x - vertices[1].position.x,
                       vertices[0].position.y - vertices[1].position.y};
    SDL_SetTextureAlphaMod(t.texture, color.a);
    SDL_RenderCopyF(_renderer, t.texture, nullptr, &to);
    return;
  }
  SDL_SetTextureAlphaMod(t.texture, 255);
  SDL_RenderGeometry(_renderer, t.texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

bool SdlRenderer::ReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) {
  if (!_renderer || !_hasFrame) return false;
  width = _width;
  height = _height;
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
  if (_frame) SDL_SetRenderTarget(_renderer, _frame);
  int rc = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
  SDL_SetRenderTarget(_renderer, previous);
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

}  // namespace engine
