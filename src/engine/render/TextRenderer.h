#pragma once
// Lays out and rasterises texts with SDL_ttf (HarfBuzz shaping): lines split at
// newlines and, when wrapping, at spaces or between Thai clusters; each line split into
// runs by the face that has the glyphs (see FontLibrary); an outline drawn behind.
// Rasterised texts are cached as pictures (transient sprites, which renderers upload or
// read as they like), keyed by everything that changes the pixels, with bounds on their
// number and their bytes. Alpha is left to the draw call, so fades never re-rasterise.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/scene/Math.h"
#include "engine/ui/Text.h"

struct SDL_Surface;

namespace engine {

class Sprite;

struct TextRequest {
  std::string text;
  TextStyle style;
  Color color;           // alpha ignored
  float pixelScale = 1;  // screen pixels per design unit
  Vector2 box;           // the text's rect in design units (for wrapping and best fit)
  bool hinted = true;    // false for a text in motion: cheaper to rasterise, and no one sees the hinting
};

struct TextLine {
  std::vector<TextRun> runs;
  int width = 0;  // pixels
};

struct TextLayout {
  std::vector<TextLine> lines;
  int pixelSize = 0;
  int lineHeight = 0;
  int ascent = 0;
  int outline = 0;  // pixels on every side
  int width = 0;    // widest line plus the outline on both sides
  int height = 0;
};

class TextRenderer {
 public:
  // A screen shows a few dozen texts; the rest of the bound is for texts that come back (a
  // counter going up shows each value once, so its old ones go first).
  explicit TextRenderer(size_t cacheLimit = 128, size_t cacheBytes = 8u << 20);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  FontLibrary& fonts() { return *_fonts; }

  // The lines and pixel size the text would be drawn with (best fit applied).
  TextLayout Layout(const TextRequest& request);
  // The text as premultiplied ARGB8888 pixels; the caller frees it. Null for an empty text.
  SDL_Surface* RenderSurface(const TextRequest& request, TextLayout* layoutOut = nullptr);

  struct Image {
    std::shared_ptr<Sprite> sprite;  // premultiplied pixels; null for a text that shows nothing
    int width = 0, height = 0;
  };
  // Cached until evicted (least recently used first, past the count or the byte bound).
  Image Render(const TextRequest& request);
  size_t cacheSize() const { return _cache.size(); }
  // A new bound on the pictures' bytes; the least recently used go past it.
  void SetCacheBytes(size_t bytes);
  size_t cacheBytes() const { return _bytes; }
  // Texts rasterised since the last call (a screen at rest makes none).
  int TakeRasterisedCount();
  void ClearCache();

 private:
  TextLayout LayoutAt(const std::u32string& text, const TextRequest& request, int pixelSize);
  int MeasureRuns(const std::vector<TextRun>& runs, int pixelSize, bool bold);
  void Wrap(const std::u32string& paragraph, int pixelSize, bool bold, float maxWidth,
            std::vector<std::u32string>& out);
  static std::string Key(const TextRequest& request);
  _TTF_Font* Font(int face, int pixelSize, bool bold, int outline = 0) {
    return _fonts->Get(face, pixelSize, bold, _hinted, outline);
  }

  struct Entry {
    Image image;
    uint64_t lastUsed = 0;
  };
  void EvictOldest();

  size_t _cacheLimit;
  size_t _cacheByteLimit;
  std::unique_ptr<FontLibrary> _fonts;
  std::unordered_map<std::string, Entry> _cache;
  size_t _bytes = 0;
  uint64_t _clock = 0;
  int _rasterised = 0;
  bool _hinted = true;  // of the request being laid out
};

}  // namespace engine
