/*
 * Paints a frame straight into the window's pixels, or into a surface of its own that is copied
 * over at the end when the window's format differs. Begin picks and locks the surface and points
 * the compositor at it. Paint then turns an item into polygons with a screen-to-texel mapping, and
 * End unlocks, copies if needed and takes the target away. The background fill is put off until
 * the first visible item, which may make it needless. The three calls share that pending clear,
 * the lock and the frame height, so they must run in this order.
 */
#include "engine/render/SoftwarePainter.h"

#include <SDL.h>

#include <array>
#include <cmath>

#include "engine/MemoryReport.h"
#include "engine/log/Log.h"
#include "engine/render/FillGeometry.h"
#include "engine/render/SpriteImages.h"
#include "engine/resources/Sprite.h"

namespace engine {
namespace {

// Packs to 0x00RRGGBB with the top byte left zero. Channels are clamped before rounding, so an
// out-of-range colour cannot spill into its neighbour: 0.5 gives 127.5, rounded to 128.
uint32_t Rgb(Color c) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

// The compositor writes 32-bit words with red, green and blue at fixed places, so the masks are
// compared rather than the format's name; what the fourth byte holds does not matter.
bool IsXrgb32(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu;
}

// Applies inner first, then outer; swapping the arguments gives a different mapping.
PixelAffine Compose(const PixelAffine& outer, const PixelAffine& inner) {
  return {outer.a * inner.a + outer.c * inner.b,
          outer.b * inner.a + outer.d * inner.b,
          outer.a * inner.c + outer.c * inner.d,
          outer.b * inner.c + outer.d * inner.d,
          outer.a * inner.tx + outer.c * inner.ty + outer.tx,
          outer.b * inner.tx + outer.d * inner.ty + outer.ty};
}

}  // namespace

SoftwarePainter::SoftwarePainter(SDL_Window* window, SDL_Renderer* renderer, bool offscreen)
    : _window(window), _renderer(renderer), _images(std::make_unique<SpriteImages>(!offscreen)) {}

// Only the surface made here is freed: the window's own belongs to SDL.
SoftwarePainter::~SoftwarePainter() {
  if (_locked && _surface) SDL_UnlockSurface(_surface);
  if (_own) SDL_FreeSurface(_own);
}

void SoftwarePainter::Begin(Color clear, int width, int height) {
  _images->BeginFrame();
  _height = height;
  // Whatever the renderer still has queued belongs under this frame, not over it.
  SDL_RenderFlush(_renderer);
  // Asked for again each frame, because SDL invalidates the window surface when the window is
  // resized.
  _surface = SDL_GetWindowSurface(_window);
  SDL_Surface* target = _surface;
  if (_surface && !IsXrgb32(_surface)) {
    if (!_own || _own->w != _surface->w || _own->h != _surface->h) {
      if (_own) SDL_FreeSurface(_own);
      _own = SDL_CreateRGBSurfaceWithFormat(0, _surface->w, _surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
    }
    target = _own;
  }
  // Without a surface the compositor gets an empty target, which makes Paint return at once and
  // End skip its fill.
  if (!target) {
    _compositor.SetTarget({});
    return;
  }
  _locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
  // SDL gives the pitch in bytes and the compositor counts in pixels: 2560 bytes are 640 pixels.
  // The smaller of both sizes is taken, so nothing is written past the surface if it and the
  // caller disagree.
  _compositor.SetTarget({static_cast<uint32_t*>(target->pixels), std::min(target->w, width),
                         std::min(target->h, height), target->pitch / 4});
  // Cleared with the first picture, unless that one covers everything anyway (the field).
  _clear = Rgb(clear);
  _cleared = false;
}

// True only when the item surely hides every background pixel, so skipping the fill leaves nothing
// of the last frame. Any doubt, such as a tint with alpha, a clip or a turn, answers false and
// costs just one fill.
bool SoftwarePainter::CoversTarget(const PaintItem& item, const PixelSource& source) const {
  const Matrix2D& w = item.world;
  if (!source.opaque || item.color.a < 1 || item.clipped || item.fill.type != ImageType::Simple || w.b != 0 ||
      w.c != 0) {
    return false;
  }
  // Pixel centres lie at halves: on a 640-wide target the box must reach from 0.5 or less to 639.5
  // or more.
  const Vector2 a = w.Apply(item.rect.min()), b = w.Apply(item.rect.max());
  const PixelTarget& t = _compositor.target();
  // Every pixel centre inside (y is flipped, which does not matter for a box).
  return std::min(a.x, b.x) <= 0.5f && std::max(a.x, b.x) >= static_cast<float>(t.width) - 0.5f &&
         std::min(a.y, b.y) <= 0.5f && std::max(a.y, b.y) >= static_cast<float>(t.height) - 0.5f;
}

void SoftwarePainter::Paint(const PaintItem& item) {
  if (!_compositor.target().pixels) return;
  const Matrix2D& w = item.world;
  const Rect& r = item.rect;
  PixelSource source;
  if (item.sprite) {
    // An unturned whole picture may use a copy made at the size it is shown.
    const bool straight = item.fill.type == ImageType::Simple && w.b == 0 && w.c == 0;
    if (straight) {
      // The size is passed in screen pixels, without the sign, so a mirrored sprite uses the same
      // copy as an unmirrored one.
      source = _images->Get(*item.sprite, std::fabs(w.a) * r.width, std::fabs(w.d) * r.height);
    } else {
      // Otherwise a copy reduced to about the size it is shown, when it is shown much smaller.
      const Bitmap& bitmap = item.sprite->bitmap();
      const double across = std::hypot(w.a, w.b) * r.width, down = std::hypot(w.c, w.d) * r.height;
      // The larger ratio decides, so the copy is not too small in either direction: a 400x200
      // picture shown at 100x80 gives 0.25 and 0.4, and 0.4 is used.
      source = bitmap.Empty() ? PixelSource{}
                              : _images->GetTurned(*item.sprite, std::max(across / bitmap.width, down / bitmap.height));
    }
    if (!source.pixels) return;
  }
  // Comes after the check for missing pixels: a sprite that cannot be drawn leaves the clear
  // pending for the next item.
  if (!_cleared) {
    if (!(source.pixels && CoversTarget(item, source))) _compositor.Fill(_clear);
    _cleared = true;
  }
  if (item.clipped) {
    const PixelBox box = PixelBox::FromClip(item.clip, _height);
    if (box.Empty()) return;
    _compositor.SetClip(box.x0, box.y0, box.x1, box.y1);
  } else {
    _compositor.ClearClip();
  }
  // Local units -> screen pixels with y down.
  const double h = _height;
  // World y points up and screen y down, hence the negated b and d: in a frame 1000 high, world y
  // 100 lands on row 900.
  const PixelAffine toScreen{w.a, -w.b, w.c, -w.d, w.tx, h - w.ty};
  // Local units -> texels: the rect spans the picture, its top edge at texel row 0.
  const double tw = source.pixels ? source.width : 1, th = source.pixels ? source.height : 1;
  // For a rect from y 0 to 50 and a picture 100 texels high, local y 50 maps to row 0 and local y
  // 0 to row 100.
  const PixelAffine toTexelFromLocal{tw / r.width, 0, 0, -th / r.height, -r.x * tw / r.width, th + r.y * th / r.height};
  // The compositor goes from pixels to texels, so the screen mapping is inverted first. It is
  // built from the unrounded transform: snapping moves the outline, not the mapping.
  const PixelAffine toTexel = Compose(toTexelFromLocal, toScreen.Inverse());
  const PixelTint tint{item.color.r, item.color.g, item.color.b, item.color.a};
  const PixelSource* sourcePtr = source.pixels ? &source : nullptr;

  // Snaps corners to whole pixels for unturned items only; rounding the corners of a turned one
  // would bend its shape.
  auto onScreen = [&](Vector2 local) {
    const PixelPoint p = toScreen.Apply({local.x, local.y});
    if (!item.snap || w.b != 0 || w.c != 0) return p;
    return PixelPoint{std::round(p.x), std::round(p.y)};
  };
  if (item.fill.type == ImageType::Simple) {
    const std::array<PixelPoint, 4> quad = {onScreen(r.min()), onScreen({r.xMin(), r.yMax()}), onScreen(r.max()),
                                            onScreen({r.xMax(), r.yMin()})};
    _compositor.FillPolygon(quad.data(), 4, sourcePtr, toTexel, tint);
    return;
  }
  // Other fills come as a list of triangles, three vertices each. Only their positions are used
  // here, as the texels follow from the same mapping as for a whole picture.
  const std::vector<MeshVertex> mesh = FillGeometry::Build(r, item.fill);
  for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
    const std::array<PixelPoint, 3> tri = {onScreen(mesh[i].position), onScreen(mesh[i + 1].position),
                                           onScreen(mesh[i + 2].position)};
    _compositor.FillPolygon(tri.data(), 3, sourcePtr, toTexel, tint);
  }
}

void SoftwarePainter::End() {
  // A frame in which nothing was painted still gets its background.
  if (!_cleared && _compositor.target().pixels) _compositor.Fill(_clear);
  _cleared = true;
  // The format is tested again because a surface of our own may remain from an earlier frame
  // although the window's can now be written directly.
  SDL_Surface* drawn = _own && _surface && !IsXrgb32(_surface) ? _own : _surface;
  if (_locked && drawn) SDL_UnlockSurface(drawn);
  _locked = false;
  if (drawn == _own && _own && _surface) {
    // A plain copy without blending; both surfaces must be unlocked by now, as SDL does not blit
    // locked ones.
    SDL_SetSurfaceBlendMode(_own, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(_own, nullptr, _surface, nullptr);
  }
  _compositor.SetTarget({});
}

bool SoftwarePainter::ReadPresented(std::vector<uint32_t>& pixels, int& width, int& height) {
  SDL_Surface* surface = SDL_GetWindowSurface(_window);
  if (!surface) return false;
  width = surface->w;
  height = surface->h;
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  const int rc = SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                                   SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
  if (locked) SDL_UnlockSurface(surface);
  if (rc != 0) {
    Log::Error(std::string("[Renderer] cannot read the frame back: ") + SDL_GetError());
    return false;
  }
  // The window's fourth byte need not hold alpha, so each pixel is made opaque.
  for (uint32_t& p : pixels) p |= 0xFF000000u;
  return true;
}

int SoftwarePainter::texturesMade() const { return _images->made(); }

// Getting the sprite surveys its pixels and stores the result with it, so the first Paint need
// not.
void SoftwarePainter::Prepare(const Sprite& sprite) { _images->Get(sprite); }

std::string SoftwarePainter::MemoryUse() const {
  return "shown-size copies " + std::to_string(_images->copies()) + " (" +
         MemoryReport::Megabytes(_images->copyBytes()) + " of a " + MemoryReport::Megabytes(_images->copyBytesBound()) +
         " pool, " + MemoryReport::Megabytes(_images->copyBytesTouched()) + " touched)";
}

}  // namespace engine
