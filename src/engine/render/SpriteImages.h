#pragma once
// What the software painter knows of each sprite: its pixels as a PixelSource (with the
// spans of texels that are not clear, and whether it is opaque or a single colour), and
// copies of it at the sizes it is shown at. A sprite shown unturned at the very same size in
// two frames running gets a copy of that size (rounded to whole pixels), made once with a good filter, which is then
// copied texel for texel instead of being filtered every frame (the field's background,
// the screens' panels and buttons). Sizes that keep moving (a tween, an alien's squash)
// are drawn from the sprite itself, or, when shown at half its size or less, from a copy
// reduced by a power of two (made once, no smaller than the picture is shown): sampling a
// picture many times the size it is shown both skips texels (it shimmers) and reads far more
// memory than it draws.
//
// What is learnt is kept with the sprite, so it goes when the sprite goes. In a window the
// copies are made on a worker thread, so a screen that opens never waits for them (the
// sprite is filtered meanwhile), and their pixels are cut from one pool reserved at their
// bound (the least recently shown make way when it is full): the memory they cost stays put
// as they come and go over a long session instead of following how many there are. Offscreen
// (screenshots, tours: short runs) they are made at once, within a pixel budget per frame,
// so that a picture depends only on the frames before it; each holds its own pixels, and
// past the bound the least recently shown go at the next frame. Copies unseen for a while
// are dropped, which in the pool frees room, not memory.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/JobQueue.h"
#include "engine/render/PixelCompositor.h"
#include "engine/render/PixelPool.h"

namespace engine {

class Sprite;
struct Bitmap;

class SpriteImages {
 public:
  // Copies not shown for this long are dropped: ten seconds at 30 frames a second, so an
  // alien that has left the field does not take room from the next wave's.
  static constexpr uint64_t kIdleFrames = 300;

  // The field and a screen over it need 2 to 4 MB of copies in a 450 x 800 window, the aliens
  // of a busy field as much again; past the bound the least recently shown are filtered as
  // they are drawn.
  explicit SpriteImages(bool copyOnWorker = false, size_t copyBytes = 6u << 20,
                        size_t copyPixelsPerFrame = 640u * 1024);
  ~SpriteImages();
  SpriteImages(const SpriteImages&) = delete;
  SpriteImages& operator=(const SpriteImages&) = delete;

  // The picture to sample for `sprite`; with a shown size (screen pixels, unturned), the
  // copy of that size when there is one. Null pixels for a sprite whose picture is empty.
  PixelSource Get(const Sprite& sprite, double shownWidth = 0, double shownHeight = 0);
  // The picture to sample for `sprite` shown turned, `scale` screen pixels to a texel (the
  // larger of its two directions): the reduced copy for that scale when there is one.
  PixelSource GetTurned(const Sprite& sprite, double scale);

  // Takes in the copies the worker finished.
  void BeginFrame();
  // Waits until the worker has nothing left to make (tests).
  void WaitForCopies();
  // Sprites seen for the first time and copies made, this frame.
  int made() const { return _made; }
  // Bytes the copies hold now, and the most the pool ever held (what of it is resident).
  size_t copyBytes() const { return _pool->usedBytes() + _apartBytes; }
  size_t copyBytesTouched() const { return _pool->touchedBytes(); }
  size_t copyBytesBound() const { return _pool->capacityBytes(); }
  // Where every copy's pixels lie.
  const PixelPool& pool() const { return *_pool; }
  size_t copies() const;

 private:
  struct Learnt;
  // A copy some sprite holds, for choosing which go first: the least recently shown.
  struct HeldCopy;
  static void OldestFirst(std::vector<HeldCopy>& held);
  struct Job {
    std::weak_ptr<Learnt> owner;
    std::shared_ptr<const Bitmap> source;
    size_t at = 0;  // the room in the pool the worker makes the copy in
    int width = 0, height = 0;
  };
  Learnt* Learn(const Sprite& sprite);
  const PixelSource* FindCopy(Learnt& learnt, int width, int height);
  // Makes the copy at once (null when this frame's budget is spent) or has the worker make it (null).
  const PixelSource* MakeCopy(const Sprite& sprite, Learnt& learnt, int width, int height);
  PixelSource Reduced(const Sprite& sprite, Learnt& learnt, double scale);
  void Sweep();
  // Takes in a copy made in the pool's room at `at`, or else the one held apart.
  const PixelSource* Place(const std::shared_ptr<Learnt>& learnt, std::optional<size_t> at, int width, int height,
                           std::vector<uint32_t> apart = {});
  // Room for `count` pixels, made by dropping copies not in use when the pool is full.
  std::optional<size_t> Room(size_t count);

  std::shared_ptr<const void> _token;  // marks what this painter keeps with sprites
  std::shared_ptr<PixelPool> _pool;    // shared with the copies, which may outlive the painter
  size_t _copyPixelsPerFrame;
  size_t _copyPixelsThisFrame = 0;
  size_t _apartBytes = 0;  // of the copies made at once, which hold their own pixels
  uint64_t _frame = 0;
  int _made = 0;
  std::vector<std::weak_ptr<Learnt>> _withCopies;

  bool _copyOnWorker;
  std::mutex _mutex;
  std::vector<Job> _finished;  // made by the worker, taken in at the next frame
  JobQueue _copier;            // last, so it stops before the rest goes
};

}  // namespace engine
