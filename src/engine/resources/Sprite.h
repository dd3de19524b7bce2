#pragma once
// A picture addressed by resource path. Pixels are made on first use by the generator
// that registered the sprite, so art the first screen does not show costs nothing at
// start-up.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/resources/Bitmap.h"
#include "engine/scene/Math.h"

namespace engine {

// What a renderer keeps with a sprite (its texture, what it learnt of the pixels); freed with
// the sprite. `owner` tells which renderer made it, as sprites outlive renderers.
struct SpriteRendererData {
  virtual ~SpriteRendererData() = default;
  std::weak_ptr<const void> owner;
  bool OwnedBy(const std::shared_ptr<const void>& token) const {
    return !owner.owner_before(token) && !token.owner_before(owner) && !owner.expired();
  }
};

class Sprite {
 public:
  using Source = std::function<std::shared_ptr<const Bitmap>()>;

  Sprite(std::string name, std::function<Bitmap()> generator, Vector2 pivot = {0.5f, 0.5f})
      : _name(std::move(name)),
        _source([generator = std::move(generator)] { return std::make_shared<const Bitmap>(generator()); }),
        _pivot(pivot) {}
  // Shares the picture a cache already holds instead of keeping a copy of its own.
  Sprite(std::string name, Source source, Vector2 pivot = {0.5f, 0.5f})
      : _name(std::move(name)), _source(std::move(source)), _pivot(pivot) {}
  Sprite(std::string name, Bitmap bitmap, Vector2 pivot = {0.5f, 0.5f})
      : _name(std::move(name)), _bitmap(std::make_shared<const Bitmap>(std::move(bitmap))), _pivot(pivot) {
    _ready = true;
  }

  const std::string& name() const { return _name; }
  const Bitmap& bitmap() const { return *sharedBitmap(); }
  // The picture, made on first use, once, whichever thread asks first (art can be made
  // ahead on a worker); it stays valid for whoever holds it, also elsewhere.
  const std::shared_ptr<const Bitmap>& sharedBitmap() const {
    std::call_once(_made, [this] {
      if (!_bitmap && _source) _bitmap = _source();
      if (!_bitmap) _bitmap = std::make_shared<const Bitmap>();
      _source = nullptr;  // what it captured is no longer needed
      _ready = true;
    });
    return _bitmap;
  }
  // The picture exists (made on any thread), so asking for it will not draw it now.
  bool ready() const { return _ready; }
  // In layout units: the size the picture stands for, which may be larger than its pixels.
  int width() const { return bitmap().shownWidth(); }
  int height() const { return bitmap().shownHeight(); }
  Vector2 pivot() const { return _pivot; }
  bool generated() const { return _bitmap != nullptr; }  // on the thread that made it
  // A picture that will not be needed for long (a text), so renderers keep it apart from
  // the art they pack together.
  bool transient() const { return _transient; }
  void SetTransient(bool transient) { _transient = transient; }

  mutable std::shared_ptr<SpriteRendererData> rendererCache;

 private:
  std::string _name;
  mutable std::once_flag _made;
  mutable std::atomic<bool> _ready{false};
  mutable Source _source;
  mutable std::shared_ptr<const Bitmap> _bitmap;
  Vector2 _pivot;
  bool _transient = false;
};

}  // namespace engine
