#include "engine/render/GeometryPainter.h"

#include <SDL.h>

#include <cmath>

#include "engine/render/FillGeometry.h"
#include "engine/render/Resample.h"
#include "engine/render/TextureUpload.h"
#include "engine/resources/Sprite.h"

namespace engine {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

// A sprite's place on the GPU: a region of an atlas page, or a texture of its own.
struct GeometryPainter::Uploaded : SpriteRendererData {
  SDL_Texture* texture = nullptr;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  bool own = false;
  bool opaque = false;
  // Its room in the painter's atlas, given back as the sprite goes (on the thread that draws).
  SpriteAtlas* atlas = nullptr;
  SpriteAtlas::Place place;
  // A copy at the size the picture is shown, in the painter's page of such copies.
  Texels shown;
  uint64_t shownGeneration = 0;  // of the page of copies; an older one was overwritten
  uint64_t shownUsed = 0;        // the last frame the copy was drawn
  // The size it was last shown at, since which frame, for how many frames in a row.
  int seenWidth = 0, seenHeight = 0, seenFrames = 0;
  uint64_t seenFrame = 0;
  ~Uploaded() override {
    // A texture of a renderer that is gone was freed with it.
    if (own && texture && !owner.expired()) SDL_DestroyTexture(texture);
    if (atlas && !owner.expired()) atlas->Remove(place);
  }
};

GeometryPainter::GeometryPainter(SDL_Renderer* renderer)
    : _renderer(renderer),
      _token(std::make_shared<int>(0)),
      _atlas(renderer),
      _shownAtlas(renderer, kShownPageSize, 1) {}

GeometryPainter::~GeometryPainter() = default;

GeometryPainter::Uploaded* GeometryPainter::TextureFor(const Sprite& sprite) {
  if (sprite.rendererCache && sprite.rendererCache->OwnedBy(_token)) {
    return static_cast<Uploaded*>(sprite.rendererCache.get());
  }
  auto entry = std::make_shared<Uploaded>();
  entry->owner = _token;
  const Bitmap& bitmap = sprite.bitmap();
  const size_t count = static_cast<size_t>(std::max(bitmap.width, 0)) * static_cast<size_t>(std::max(bitmap.height, 0));
  if (!bitmap.Empty() && bitmap.pixels.size() >= count) {
    if (!sprite.transient()) ++_made;  // texts are counted where they are rasterised
    std::vector<uint32_t> straight(count);
    bool opaque = true;
    for (size_t i = 0; i < count; ++i) {
      straight[i] = TextureUpload::Unpremultiply(bitmap.pixels[i]);
      opaque = opaque && (bitmap.pixels[i] >> 24) == 255;
    }
    entry->opaque = opaque;
    // Texts come and go; only art that stays is packed.
    SpriteAtlas::Place place;
    if (!sprite.transient() && SpriteAtlas::Fits(bitmap.width, bitmap.height) &&
        _atlas.Add(straight.data(), bitmap.width, bitmap.height, place)) {
      entry->texture = place.texture;
      entry->atlas = &_atlas;
      entry->place = place;
      entry->u0 = place.u0;
      entry->v0 = place.v0;
      entry->u1 = place.u1;
      entry->v1 = place.v1;
    } else {
      entry->texture = TextureUpload::FromStraight(_renderer, straight.data(), bitmap.width, bitmap.height);
      entry->own = true;
    }
  }
  Uploaded* result = entry.get();
  sprite.rendererCache = std::move(entry);
  return result;
}

bool GeometryPainter::ShownCopy(const PaintItem& item, Uploaded& up, Texels& out) {
  const Matrix2D& w = item.world;
  if (item.sprite->transient() || item.fill.type != ImageType::Simple || w.b != 0 || w.c != 0 || item.rect.Empty()) {
    return false;
  }
  const int width = static_cast<int>(std::lround(std::fabs(w.a) * item.rect.width));
  const int height = static_cast<int>(std::lround(std::fabs(w.d) * item.rect.height));
  if (width < 1 || height < 1 || !SpriteAtlas::Fits(width, height)) return false;
  const bool hasCopy = up.shownGeneration == _shownGeneration;
  if (hasCopy && up.shown.width == width && up.shown.height == height) {
    up.shownUsed = _frame;
    out = up.shown;
    return true;
  }
  // A picture shown at two sizes at once (one sprite on two objects) keeps one copy, of the
  // size it is first drawn at; the other stays filtered rather than the two taking turns.
  if (hasCopy && up.shownUsed + kSteadyFrames >= _frame) return false;
  if (up.seenFrame == _frame && (up.seenWidth != width || up.seenHeight != height)) return false;
  if (up.seenWidth != width || up.seenHeight != height) {
    up.seenWidth = width;
    up.seenHeight = height;
    up.seenFrames = 0;
  }
  if (up.seenFrame != _frame) {
    up.seenFrames = up.seenFrame + 1 == _frame ? up.seenFrames + 1 : 1;
    up.seenFrame = _frame;
  }
  // Only a size that holds is worth a copy: a picture that grows or pulses keeps being filtered.
  if (up.seenFrames < kSteadyFrames || _shownMade >= kShownPerFrame || _frame < _shownBlockedUntil) return false;
  const Bitmap& bitmap = item.sprite->bitmap();
  std::vector<uint32_t> pixels =
      Resample::Premultiplied(bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.width, width, height);
  for (uint32_t& p : pixels) p = TextureUpload::Unpremultiply(p);
  ++_shownMade;
  SpriteAtlas::Place place;
  if (!_shownAtlas.Add(pixels.data(), width, height, place)) {
    // The page is full: every copy goes (what is gathered is drawn first), and those still
    // shown are made again over the next frames; but not over and over when more is shown
    // than the page holds: then the rest stays filtered for a while.
    if (_shownReset != 0 && _frame < _shownReset + kShownResetFrames) {
      _shownBlockedUntil = _shownReset + kShownResetFrames;
      return false;
    }
    _shownReset = _frame;
    Flush();
    _shownAtlas.Reset();
    ++_shownGeneration;
    if (!_shownAtlas.Add(pixels.data(), width, height, place)) return false;
  }
  up.shown = {place.texture, place.u0, place.v0, place.u1, place.v1, width, height};
  up.shownGeneration = _shownGeneration;
  up.shownUsed = _frame;
  out = up.shown;
  return true;
}

std::string GeometryPainter::MemoryUse() const {
  return "atlas pages " + std::to_string(_atlas.pages()) + ", shown-size copies " +
         std::to_string(_shownAtlas.bytes() >> 20) + " MB";
}

void GeometryPainter::Begin(Color clear, int width, int height) {
  _width = width;
  _height = height;
  _made = 0;
  _batches = 0;
  _filterChanges = 0;
  _shownMade = 0;
  ++_frame;
  _vertices.clear();
  _batchTexture = nullptr;
  _clipKnown = false;
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawColor(_renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
  // Cleared with the first picture, unless that one covers everything anyway (the field):
  // a whole pass of the window saved.
  _cleared = false;
}

bool GeometryPainter::CoversTarget(const PaintItem& item, bool opaque, const PixelQuad* exact) const {
  const Matrix2D& w = item.world;
  if (!opaque || item.color.a < 1 || item.clipped || item.fill.type != ImageType::Simple || w.b != 0 || w.c != 0) {
    return false;
  }
  const Vector2 a = w.Apply(item.rect.min()), b = w.Apply(item.rect.max());
  const float x0 = exact ? exact->x0 : std::min(a.x, b.x), x1 = exact ? exact->x1 : std::max(a.x, b.x);
  const float y0 = exact ? exact->y0 : std::min(a.y, b.y), y1 = exact ? exact->y1 : std::max(a.y, b.y);
  return x0 <= 0 && x1 >= static_cast<float>(_width) && y0 <= 0 && y1 >= static_cast<float>(_height);
}

bool GeometryPainter::PixelExact(const PaintItem& item, int width, int height, PixelQuad& out) {
  const Matrix2D& w = item.world;
  if (!item.sprite || item.fill.type != ImageType::Simple || w.b != 0 || w.c != 0 || item.rect.Empty()) return false;
  const float shownW = std::fabs(w.a) * item.rect.width, shownH = std::fabs(w.d) * item.rect.height;
  const float texelsW = static_cast<float>(width), texelsH = static_cast<float>(height);
  // Within half a pixel of its own size, a picture is drawn at exactly its size, on whole
  // pixels: one texel per pixel, so nothing is lost by sampling the nearest texel.
  constexpr float kSlack = 0.5f;
  if (std::fabs(shownW - texelsW) > kSlack || std::fabs(shownH - texelsH) > kSlack) return false;
  const Vector2 a = w.Apply(item.rect.min()), b = w.Apply(item.rect.max());
  out.x0 = std::round((a.x + b.x - texelsW) / 2);
  out.y0 = std::round((a.y + b.y - texelsH) / 2);
  out.x1 = out.x0 + texelsW;
  out.y1 = out.y0 + texelsH;
  out.centre = {(a.x + b.x) / 2, (a.y + b.y) / 2};
  return true;
}

void GeometryPainter::Flush() {
  if (_vertices.empty()) return;
  if (!_clipKnown || _rendererClipped != _batchClipped ||
      (_batchClipped && (_rendererClip.x0 != _batchClip.x0 || _rendererClip.y0 != _batchClip.y0 ||
                         _rendererClip.x1 != _batchClip.x1 || _rendererClip.y1 != _batchClip.y1))) {
    if (_batchClipped) {
      const SDL_Rect r{_batchClip.x0, _batchClip.y0, _batchClip.x1 - _batchClip.x0, _batchClip.y1 - _batchClip.y0};
      SDL_RenderSetClipRect(_renderer, &r);
    } else {
      SDL_RenderSetClipRect(_renderer, nullptr);
    }
    _clipKnown = true;
    _rendererClipped = _batchClipped;
    _rendererClip = _batchClip;
  }
  if (_batchTexture) {
    SDL_SetTextureBlendMode(_batchTexture, _batchBlend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // Filtering is a texture's state, so a page drawn both ways switches between batches. The
    // renderer sets it at once, not in its queue: what is queued goes first.
    const SDL_ScaleMode mode = _batchNearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (SDL_ScaleMode was{}; SDL_GetTextureScaleMode(_batchTexture, &was) == 0 && was != mode) {
      SDL_RenderFlush(_renderer);
      SDL_SetTextureScaleMode(_batchTexture, mode);
      ++_filterChanges;
    }
  } else {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(), static_cast<int>(_vertices.size()), nullptr, 0);
  ++_batches;
  _vertices.clear();
}

void GeometryPainter::Paint(const PaintItem& item) {
  Uploaded* up = nullptr;
  if (item.sprite) {
    up = TextureFor(*item.sprite);
    if (!up || !up->texture) return;
  }
  PixelBox clip;
  if (item.clipped) {
    clip = PixelBox::FromClip(item.clip, _height);
    if (clip.Empty()) return;
  }
  SDL_Texture* texture = up ? up->texture : nullptr;
  float u0 = up ? up->u0 : 0, v0 = up ? up->v0 : 0, du = up ? up->u1 - up->u0 : 1, dv = up ? up->v1 - up->v0 : 1;
  bool own = up && up->own;
  PixelQuad exact;
  bool isExact = up && PixelExact(item, item.sprite->bitmap().width, item.sprite->bitmap().height, exact);
  if (up && !isExact) {
    if (Texels shown; ShownCopy(item, *up, shown)) {
      texture = shown.texture;
      u0 = shown.u0;
      v0 = shown.v0;
      du = shown.u1 - shown.u0;
      dv = shown.v1 - shown.v0;
      own = false;
      isExact = PixelExact(item, shown.width, shown.height, exact);
    }
  }
  if (!_cleared) {
    if (!(own && CoversTarget(item, up->opaque, isExact ? &exact : nullptr))) SDL_RenderClear(_renderer);
    _cleared = true;
  }
  // Pages are shared, so only a texture of its own may drop blending.
  const bool blend = !(own && up->opaque && item.color.a >= 1.0f);
  const bool sameClip =
      item.clipped == _batchClipped && (!item.clipped || (clip.x0 == _batchClip.x0 && clip.y0 == _batchClip.y0 &&
                                                          clip.x1 == _batchClip.x1 && clip.y1 == _batchClip.y1));
  if (!_vertices.empty() &&
      (texture != _batchTexture || blend != _batchBlend || isExact != _batchNearest || !sameClip)) {
    Flush();
  }
  _batchTexture = texture;
  _batchBlend = blend;
  _batchNearest = isExact;
  _batchClipped = item.clipped;
  _batchClip = clip;

  const SDL_Color color{Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a)};
  const Matrix2D& w = item.world;
  const bool snap = item.snap && w.b == 0 && w.c == 0;
  const float height = static_cast<float>(_height);
  auto vertex = [&](const MeshVertex& v) {
    Vector2 p = w.Apply(v.position);
    if (isExact) {
      p = {p.x < exact.centre.x ? exact.x0 : exact.x1, p.y < exact.centre.y ? exact.y0 : exact.y1};
    } else if (snap) {
      p = {std::round(p.x), std::round(p.y)};
    }
    _vertices.push_back({{p.x, height - p.y}, color, {u0 + v.uv.x * du, v0 + v.uv.y * dv}});
  };
  if (item.fill.type == ImageType::Simple) {
    const Rect& r = item.rect;
    if (r.Empty()) return;
    const MeshVertex bl{r.min(), {0, 1}}, tl{{r.xMin(), r.yMax()}, {0, 0}}, tr{r.max(), {1, 0}},
        br{{r.xMax(), r.yMin()}, {1, 1}};
    for (const MeshVertex& v : {bl, tl, tr, bl, tr, br}) vertex(v);
    return;
  }
  for (const MeshVertex& v : FillGeometry::Build(item.rect, item.fill)) vertex(v);
}

void GeometryPainter::End() {
  if (!_cleared) SDL_RenderClear(_renderer);
  _cleared = true;
  Flush();
  SDL_RenderSetClipRect(_renderer, nullptr);
  _clipKnown = false;
}

}  // namespace engine
