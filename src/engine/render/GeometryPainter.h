#pragma once
// Paints with an accelerated SDL renderer: every picture becomes triangles, and consecutive
// pictures from the same texture under the same clip go to the renderer as one call.
// Long-lived sprites are packed into atlas pages so that whole families share a texture;
// texts and big pictures get textures of their own. Opaque pictures drawn at full alpha are
// copied without blending. A picture shown at its own size (the art is made at the size the
// window shows it, texts are rasterised at theirs) lands on whole pixels and samples the
// nearest texel: the same pixels as filtering, and far cheaper for a renderer that works
// on the CPU.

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
  std::string MemoryUse() const override { return "atlas pages " + std::to_string(_atlas.pages()); }

  // Calls made to the renderer in the last frame (for checking that batching works).
  int batches() const { return _batches; }
  // Times a texture's filtering was switched in the last frame.
  int filterChanges() const { return _filterChanges; }
  size_t atlasPages() const { return _atlas.pages(); }

 private:
  struct Uploaded;
  // Where a picture drawn at its own size lands: whole pixels, y up.
  struct PixelQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Vector2 centre;  // of the unsnapped quad, to tell its corners apart
  };
  const Uploaded* TextureFor(const Sprite& sprite);
  static bool PixelExact(const PaintItem& item, PixelQuad& out);
  bool CoversTarget(const PaintItem& item, bool opaque, const PixelQuad* exact) const;
  void Flush();

  SDL_Renderer* _renderer;
  std::shared_ptr<const void> _token;  // marks the textures this painter keeps with sprites
  SpriteAtlas _atlas;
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
