#pragma once
// Paints with SDL's software renderer by writing the window surface itself, through the
// PixelCompositor: sprites are read where the art left them (premultiplied, no texture
// copies), and SDL's slow paths for scaled, rotated and tinted copies are never taken.
// The SDL renderer still draws the overlays on top when the frame is presented.

#include <memory>
#include <vector>

#include "engine/render/FramePainter.h"
#include "engine/render/PixelCompositor.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class SpriteImages;

class SoftwarePainter : public FramePainter {
 public:
  // Offscreen, copies at the shown size are made at once rather than on a worker, so that
  // screenshots come out the same on every run.
  SoftwarePainter(SDL_Window* window, SDL_Renderer* renderer, bool offscreen);
  ~SoftwarePainter() override;
  SoftwarePainter(const SoftwarePainter&) = delete;
  SoftwarePainter& operator=(const SoftwarePainter&) = delete;

  void Begin(Color clear, int width, int height) override;
  void Paint(const PaintItem& item) override;
  void End() override;
  bool ReadPresented(std::vector<uint32_t>& pixels, int& width, int& height) override;
  int texturesMade() const override;
  void Prepare(const Sprite& sprite) override;
  std::string MemoryUse() const override;

  SpriteImages& images() { return *_images; }

 private:
  bool CoversTarget(const PaintItem& item, const PixelSource& source) const;

  SDL_Window* _window;
  SDL_Renderer* _renderer;
  SDL_Surface* _surface = nullptr;  // the window's, while a frame is being painted
  SDL_Surface* _own = nullptr;      // a frame of our own when the window's pixels are not xRGB32
  bool _locked = false;
  int _height = 0;
  uint32_t _clear = 0;
  bool _cleared = true;
  PixelCompositor _compositor;
  std::unique_ptr<SpriteImages> _images;
};

}  // namespace engine
