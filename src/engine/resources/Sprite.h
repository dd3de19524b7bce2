#pragma once
// A picture addressed by resource path. Pixels are made on first use by the generator
// that registered the sprite, so art the first screen does not show costs nothing at
// start-up.

#include <functional>
#include <memory>
#include <string>

#include "engine/resources/Bitmap.h"
#include "engine/scene/Math.h"

namespace engine {

class Sprite {
 public:
  Sprite(std::string name, std::function<Bitmap()> generator, Vector2 pivot = {0.5f, 0.5f})
      : _name(std::move(name)), _generator(std::move(generator)), _pivot(pivot) {}
  Sprite(std::string name, Bitmap bitmap, Vector2 pivot = {0.5f, 0.5f})
      : _name(std::move(name)), _bitmap(std::make_shared<Bitmap>(std::move(bitmap))), _pivot(pivot) {}

  const std::string& name() const { return _name; }
  const Bitmap& bitmap() const {
    if (!_bitmap) _bitmap = std::make_shared<Bitmap>(_generator ? _generator() : Bitmap{});
    return *_bitmap;
  }
  int width() const { return bitmap().width; }
  int height() const { return bitmap().height; }
  Vector2 pivot() const { return _pivot; }
  bool generated() const { return _bitmap != nullptr; }

  // The renderer keeps its texture here; released with the sprite.
  mutable std::shared_ptr<void> rendererCache;

 private:
  std::string _name;
  std::function<Bitmap()> _generator;
  mutable std::shared_ptr<Bitmap> _bitmap;
  Vector2 _pivot;
};

}  // namespace engine
