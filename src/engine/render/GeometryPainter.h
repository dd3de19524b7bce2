#pragma once
// Paints with an accelerated SDL renderer: every picture becomes triangles, and consecutive
// pictures from the same texture under the same clip go to the renderer as one call.
// Long-lived sprites are packed into atlas pages so that whole families share a texture;
// texts and big pictures get textures of their own. Opaque pictures drawn at full alpha are
// copied without blending. A picture shown at its own size (the art is made at the size the
// window shows it, texts are rasterised at theirs) lands on whole pixels and samples the
// nearest texel: the same pixels as filtering, and far cheaper for a renderer that works
// on the CPU. A picture shown at another size, unrotated, for a few frames in a row gets a
// copy at that size (smoothly resampled, in a page of such copies) and is drawn the same way.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FramePainter.h"
#include "engine/render/SpriteAtlas.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class GeometryPainter : public FramePainter {
 public:
  explicit GeometryPainter(SDL_Renderer* renderer);
  ~GeometryPainter() override;
  GeometryPainter(const GeometryPainter&) = delete;
  GeometryPainter& operator=(const GeometryPainter&) = delete;

  void Begin(Color clear, int width, int height) override;
  void Paint(const PaintItem& item) override;
  void End() override;
  bool ReadPresented(std::vector<uint32_t>&, int&, int&) override { return false; }
  int texturesMade() const override { return _made; }
  void Prepare(const Sprite& sprite) override { TextureFor(sprite); }
  std::string MemoryUse() const override;

  // Calls made to the renderer in the last frame (for checking that batching works).
  int batches() const { return _batches; }
  // Times a texture's filtering was switched in the last frame.
  int filterChanges() const { return _filterChanges; }
  // Copies at the shown size made (resampled) in the last frame, kept or not.
  int shownCopiesMade() const { return _shownMade; }

  static constexpr int kShownPageSize = 1024;
  static constexpr int kSteadyFrames = 3;  // shown at one size this many frames in a row
  static constexpr int kShownPerFrame = 4;
  static constexpr uint64_t kShownResetFrames = 300;  // at most one emptying of the page this often
  size_t atlasPages() const { return _atlas.pages(); }

 private:
  struct Uploaded;
  // Where a picture drawn at its own size lands: whole pixels, y up.
  struct PixelQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Vector2 centre;  // of the unsnapped quad, to tell its corners apart
  };
  Uploaded* TextureFor(const Sprite& sprite);
  // A picture's texels: where they are and how many.
  struct Texels {
    SDL_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;
  };
  // The picture's copy at the size it is shown, when it has one or has earned one.
  bool ShownCopy(const PaintItem& item, Uploaded& up, Texels& out);
  // Whether the picture, `width` x `height` texels, is shown at that size; where it lands.
  static bool PixelExact(const PaintItem& item, int width, int height, PixelQuad& out);
  bool CoversTarget(const PaintItem& item, bool opaque, const PixelQuad* exact) const;
  void Flush();

  SDL_Renderer* _renderer;
  std::shared_ptr<const void> _token;  // marks the textures this painter keeps with sprites
  SpriteAtlas _atlas;
  SpriteAtlas _shownAtlas;
  uint64_t _shownGeneration = 1;
  uint64_t _frame = 0;
  uint64_t _shownReset = 0;         // the frame the page of copies was last emptied
  uint64_t _shownBlockedUntil = 0;  // no copies before this frame: the page is full
  int _shownMade = 0;
  int _width = 0, _height = 0;
  bool _cleared = true;
  int _made = 0;
  int _batches = 0;
  int _filterChanges = 0;

  // The batch being gathered: one texture, one clip, one blend.
  std::vector<SDL_Vertex> _vertices;
  SDL_Texture* _batchTexture = nullptr;
  bool _batchBlend = true;
  bool _batchNearest = false;
  bool _batchClipped = false;
  PixelBox _batchClip;
  bool _clipKnown = false;
  bool _rendererClipped = false;
  PixelBox _rendererClip;
};

}  // namespace engine
