#pragma once
// Lays out and rasterises texts with SDL_ttf (HarfBuzz shaping): lines split at
// newlines and, when wrapping, at spaces or between Thai clusters; each line split into
// runs by the face that has the glyphs (see FontLibrary); an outline drawn behind.
// Rasterised texts are cached as textures, keyed by everything that changes the pixels,
// with a bound on their number. Alpha is left to the draw call, so fades never
// re-rasterise.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/scene/Math.h"
#include "engine/ui/Text.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct TextRequest {
  std::string text;
  TextStyle style;
  Color color;           // alpha ignored
  float pixelScale = 1;  // screen pixels per design unit
  Vector2 box;           // the text's rect in design units (for wrapping and best fit)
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
  explicit TextRenderer(SDL_Renderer* renderer = nullptr, size_t cacheLimit = 256);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  FontLibrary& fonts() { return *_fonts; }

  // The lines and pixel size the text would be drawn with (best fit applied).
  TextLayout Layout(const TextRequest& request);
  // The text as premultiplied ARGB8888 pixels; the caller frees it. Null for an empty text.
  SDL_Surface* RenderSurface(const TextRequest& request, TextLayout* layoutOut = nullptr);

  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  // Cached; owned by the renderer until evicted (at most cacheLimit textures live).
  Texture Render(const TextRequest& request);
  size_t cacheSize() const { return _cache.size(); }
  void ClearCache();

 private:
  TextLayout LayoutAt(const std::u32string& text, const TextRequest& request, int pixelSize);
  int MeasureRuns(const std::vector<TextRun>& runs, int pixelSize, bool bold);
  void Wrap(const std::u32string& paragraph, int pixelSize, bool bold, float maxWidth,
            std::vector<std::u32string>& out);
  static std::string Key(const TextRequest& request);

  struct Entry {
    Texture texture;
    uint64_t lastUsed = 0;
  };
  SDL_Renderer* _renderer;
  size_t _cacheLimit;
  std::unique_ptr<FontLibrary> _fonts;
  std::unordered_map<std::string, Entry> _cache;
  uint64_t _clock = 0;
};

}  // namespace engine
