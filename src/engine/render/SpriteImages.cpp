#include "engine/render/SpriteImages.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Resample.h"
#include "engine/resources/Sprite.h"

namespace engine {

struct SpriteImages::Learnt : SpriteRendererData {
  // Made on the worker, its pixels are cut from the painter's pool and handed back as it
  // goes (with its sprite, unseen, or to make room); made at once, it holds its own.
  struct Copy {
    Copy(std::shared_ptr<PixelPool> from, size_t at, int w, int h)
        : width(w), height(h), offset(at), pool(std::move(from)) {}
    Copy(std::vector<uint32_t> apart, int w, int h) : width(w), height(h), own(std::move(apart)) {}
    ~Copy() {
      if (pool) pool->Free(offset, count());
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;
    size_t count() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
    const uint32_t* pixels() const { return pool ? pool->At(offset) : own.data(); }

    int width = 0, height = 0;
    size_t offset = 0;
    std::shared_ptr<PixelPool> pool;  // null while held apart
    std::vector<uint32_t> own;
    std::vector<uint16_t> spans;
    PixelSource source;
    uint64_t lastShown = 0;
  };
  PixelSource source;
  std::vector<uint16_t> spans;
  std::vector<std::unique_ptr<Copy>> copies;
  // The size asked for last that had no copy yet, and when.
  double wantedWidth = 0, wantedHeight = 0;
  uint64_t wantedFrame = 0;
  bool copyPending = false;  // a copy is being made on the worker
  bool listed = false;       // in the painter's list of sprites with copies
};

struct SpriteImages::HeldCopy {
  uint64_t lastShown;
  Learnt* owner;
  Learnt::Copy* copy;
};

void SpriteImages::OldestFirst(std::vector<HeldCopy>& held) {
  std::sort(held.begin(), held.end(), [](const HeldCopy& a, const HeldCopy& b) { return a.lastShown < b.lastShown; });
}

namespace {

bool AllOpaque(const uint32_t* pixels, size_t count) {
  return std::all_of(pixels, pixels + count, [](uint32_t p) { return (p >> 24) == 255; });
}

size_t Bytes(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }

// A picture of width x height halved `level` times (odd sizes rounded up).
bool IsReduction(int width, int height, int w, int h) {
  for (int level = 1; level <= 8; ++level) {
    const int step = (1 << level) - 1;
    if (((width + step) >> level) == w && ((height + step) >> level) == h) return true;
  }
  return false;
}

}  // namespace

SpriteImages::SpriteImages(bool copyOnWorker, size_t copyBytes, size_t copyPixelsPerFrame)
    : _token(std::make_shared<int>(0)),
      _pool(std::make_shared<PixelPool>(copyBytes)),
      _copyPixelsPerFrame(copyPixelsPerFrame),
      _copyOnWorker(copyOnWorker) {
  // A window's game plays for minutes: its copies' memory is taken once, at the start.
  if (copyOnWorker) _pool->MakeResident();
}

SpriteImages::~SpriteImages() = default;

void SpriteImages::WaitForCopies() { _copier.Wait(); }

void SpriteImages::BeginFrame() {
  ++_frame;
  _made = 0;
  _copyPixelsThisFrame = 0;
  std::vector<Job> finished;
  {
    std::lock_guard lock(_mutex);
    finished.swap(_finished);
  }
  for (const Job& job : finished) {
    if (auto learnt = job.owner.lock()) {
      learnt->copyPending = false;
      Place(learnt, job.at, job.width, job.height);
    } else {
      _pool->Free(job.at, static_cast<size_t>(job.width) * static_cast<size_t>(job.height));
    }
  }
  if (_frame % 60 == 0 || _apartBytes > _pool->capacityBytes()) Sweep();
}

const PixelSource* SpriteImages::Place(const std::shared_ptr<Learnt>& learnt, std::optional<size_t> at, int width,
                                       int height, std::vector<uint32_t> apart) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  auto copy = at ? std::make_unique<Learnt::Copy>(_pool, *at, width, height)
                 : std::make_unique<Learnt::Copy>(std::move(apart), width, height);
  copy->source = {copy->pixels(), width, height, width, learnt->source.opaque && AllOpaque(copy->pixels(), count)};
  copy->source.Survey(copy->spans);
  copy->lastShown = _frame;
  ++_made;
  learnt->copies.push_back(std::move(copy));
  if (!learnt->listed) {
    learnt->listed = true;
    _withCopies.push_back(learnt);
  }
  return &learnt->copies.back()->source;
}

std::optional<size_t> SpriteImages::Room(size_t count) {
  if (auto at = _pool->Allocate(count)) return at;
  // The pool is full: the copies shown longest ago make way, never one shown this frame
  // (what it was drawn from must stay put until the frame is done).
  std::vector<std::shared_ptr<Learnt>> alive;
  std::vector<HeldCopy> held;
  for (const auto& weak : _withCopies) {
    auto learnt = weak.lock();
    if (!learnt) continue;
    for (const auto& c : learnt->copies) {
      if (c->pool && c->lastShown < _frame) held.push_back({c->lastShown, learnt.get(), c.get()});
    }
    alive.push_back(std::move(learnt));
  }
  OldestFirst(held);
  for (const HeldCopy& h : held) {
    std::erase_if(h.owner->copies, [&](const auto& c) { return c.get() == h.copy; });
    if (auto at = _pool->Allocate(count)) return at;
  }
  return std::nullopt;
}

size_t SpriteImages::copies() const {
  size_t n = 0;
  for (const auto& weak : _withCopies) {
    if (auto learnt = weak.lock()) n += learnt->copies.size();
  }
  return n;
}

void SpriteImages::Sweep() {
  std::vector<std::shared_ptr<Learnt>> alive;
  std::vector<HeldCopy> apart;
  _apartBytes = 0;
  for (const auto& weak : _withCopies) {
    auto learnt = weak.lock();
    if (!learnt) continue;
    // Unseen for long: the screen that showed it has gone. Room in the pool stays with the
    // pool for the copies to come.
    std::erase_if(learnt->copies, [this](const auto& c) { return _frame - c->lastShown > kIdleFrames; });
    for (const auto& c : learnt->copies) {
      if (c->pool) continue;
      apart.push_back({c->lastShown, learnt.get(), c.get()});
      _apartBytes += Bytes(c->width, c->height);
    }
    alive.push_back(std::move(learnt));
  }
  // Copies made at once may pass the bound within a frame; past it the least recently shown go.
  if (_apartBytes > _pool->capacityBytes()) {
    OldestFirst(apart);
    for (const HeldCopy& h : apart) {
      if (_apartBytes <= _pool->capacityBytes()) break;
      _apartBytes -= Bytes(h.copy->width, h.copy->height);
      std::erase_if(h.owner->copies, [&](const auto& c) { return c.get() == h.copy; });
    }
  }
  _withCopies.clear();
  for (const auto& learnt : alive) {
    learnt->listed = !learnt->copies.empty();
    if (learnt->listed) _withCopies.push_back(learnt);
  }
}

SpriteImages::Learnt* SpriteImages::Learn(const Sprite& sprite) {
  const Bitmap& bitmap = sprite.bitmap();
  const size_t count = static_cast<size_t>(std::max(bitmap.width, 0)) * static_cast<size_t>(std::max(bitmap.height, 0));
  if (bitmap.Empty() || bitmap.pixels.size() < count) return nullptr;
  if (sprite.rendererCache && sprite.rendererCache->OwnedBy(_token)) {
    return static_cast<Learnt*>(sprite.rendererCache.get());
  }
  auto fresh = std::make_shared<Learnt>();
  fresh->owner = _token;
  fresh->source = {bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.width,
                   AllOpaque(bitmap.pixels.data(), count)};
  fresh->source.Survey(fresh->spans);
  Learnt* learnt = fresh.get();
  sprite.rendererCache = std::move(fresh);
  // Texts are counted where they are rasterised.
  if (!sprite.transient()) ++_made;
  return learnt;
}

const PixelSource* SpriteImages::FindCopy(Learnt& learnt, int width, int height) {
  for (const auto& copy : learnt.copies) {
    if (copy->width == width && copy->height == height) {
      copy->lastShown = _frame;
      return &copy->source;
    }
  }
  return nullptr;
}

const PixelSource* SpriteImages::MakeCopy(const Sprite& sprite, Learnt& learnt, int width, int height) {
  if (Bytes(width, height) > _pool->capacityBytes() / 4) return nullptr;
  // The first copy of a frame is always allowed, so a big one is never put off for ever.
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (_copyOnWorker ? learnt.copyPending
                    : _copyPixelsThisFrame != 0 && _copyPixelsThisFrame + count > _copyPixelsPerFrame) {
    return nullptr;
  }
  // Room first, so no copy is made only to be thrown away.
  const std::optional<size_t> at = _copyOnWorker ? Room(count) : std::nullopt;
  if (!at && _copyOnWorker) return nullptr;
  // Made from the smallest reduced copy still larger than wanted, when there is one: it
  // reads a fraction of the texels for much the same result.
  const Learnt::Copy* from = nullptr;
  for (const auto& copy : learnt.copies) {
    if (copy->width >= width && copy->height >= height && (copy->width > width || copy->height > height) &&
        (!from || copy->width < from->width) &&
        IsReduction(learnt.source.width, learnt.source.height, copy->width, copy->height)) {
      from = copy.get();
    }
  }
  auto owner = std::static_pointer_cast<Learnt>(sprite.rendererCache);
  if (_copyOnWorker) {
    learnt.copyPending = true;
    std::shared_ptr<const Bitmap> source =
        from ? std::make_shared<const Bitmap>(Bitmap{
                   from->width, from->height, std::vector<uint32_t>(from->pixels(), from->pixels() + from->count())})
             : sprite.sharedBitmap();
    // The room is the job's until the next frame takes the copy in (or hands the room back).
    Job job{std::move(owner), std::move(source), *at, width, height};
    _copier.Add([this, pool = _pool, job = std::move(job)]() mutable {
      const Bitmap& b = *job.source;
      const std::vector<uint32_t> made =
          Resample::Premultiplied(b.pixels.data(), b.width, b.height, b.width, job.width, job.height);
      std::copy(made.begin(), made.end(), pool->At(job.at));
      job.source.reset();
      std::lock_guard lock(_mutex);
      _finished.push_back(std::move(job));
    });
    return nullptr;
  }
  _copyPixelsThisFrame += count;
  const Bitmap& bitmap = sprite.bitmap();
  std::vector<uint32_t> made =
      from ? Resample::Premultiplied(from->pixels(), from->width, from->height, from->width, width, height)
           : Resample::Premultiplied(bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.width, width, height);
  _apartBytes += Bytes(width, height);
  return Place(owner, std::nullopt, width, height, std::move(made));
}

PixelSource SpriteImages::Reduced(const Sprite& sprite, Learnt& learnt, double scale) {
  const PixelSource& own = learnt.source;
  if (own.uniform || !(scale > 0)) return own;
  // Halved while the copy stays at least as large as shown (and two texels wide).
  int level = 0;
  while (scale <= 0.5 && level < 8 && (own.width >> (level + 1)) >= 2 && (own.height >> (level + 1)) >= 2) {
    scale *= 2;
    ++level;
  }
  if (level == 0) return own;
  const int step = (1 << level) - 1;
  const int width = (own.width + step) >> level, height = (own.height + step) >> level;
  if (const PixelSource* copy = FindCopy(learnt, width, height)) return *copy;
  if (const PixelSource* copy = MakeCopy(sprite, learnt, width, height)) return *copy;
  return own;
}

PixelSource SpriteImages::GetTurned(const Sprite& sprite, double scale) {
  Learnt* learnt = Learn(sprite);
  return learnt ? Reduced(sprite, *learnt, scale) : PixelSource{};
}

PixelSource SpriteImages::Get(const Sprite& sprite, double shownWidth, double shownHeight) {
  Learnt* learnt = Learn(sprite);
  if (!learnt) return {};
  const PixelSource& own = learnt->source;
  if (shownWidth <= 0 || shownHeight <= 0 || own.uniform) return own;
  const int w = static_cast<int>(std::lround(shownWidth)), h = static_cast<int>(std::lround(shownHeight));
  // Shown at its own size already, or too small to be worth a copy.
  if ((w == own.width && h == own.height) || w < 2 || h < 2) return own;
  if (const PixelSource* copy = FindCopy(*learnt, w, h)) return *copy;
  // Steady means the very same size as in the frame before: a slow tween or an alien's
  // squash changes it a little every frame, and would only churn copies.
  const bool steady = std::fabs(learnt->wantedWidth - shownWidth) < 1e-3 &&
                      std::fabs(learnt->wantedHeight - shownHeight) < 1e-3 && _frame - learnt->wantedFrame <= 1;
  learnt->wantedWidth = shownWidth;
  learnt->wantedHeight = shownHeight;
  learnt->wantedFrame = _frame;
  if (steady) {
    if (const PixelSource* copy = MakeCopy(sprite, *learnt, w, h)) return *copy;
  }
  return Reduced(sprite, *learnt, std::max(shownWidth / own.width, shownHeight / own.height));
}

}  // namespace engine
