/*
 * Builds alien rigs on demand, poses them into single frames and scales a resting frame into a
 * square still. One process-wide cache, guarded by a single mutex, sits behind the lookups: a
 * request checks it under the lock, does the slow drawing unlocked, then locks again to store its
 * result or take the one another thread stored first. Rigs are tracked weakly and pinned only
 * while wanted, whereas stills stay in the map once stored. The mutex is not recursive, so nothing
 * that takes it may be called while it is held.
 */
#include "art/AlienArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "art/AlienRigBuilder.h"
#include "art/Canvas.h"
#include "engine/MemoryReport.h"

namespace art {
namespace {

constexpr size_t kAliens = AlienArt::kGroups * AlienArt::kLevels;

struct Cache {
  Cache() { wanted.fill(true); }
  std::mutex mutex;
  // Weak, so a rig held elsewhere can be handed out again without the cache keeping it alive; an
  // expired entry locks to null and the rig is rebuilt.
  std::array<std::weak_ptr<const AlienRig>, kAliens> rigs;  // every rig alive
  std::array<std::shared_ptr<const AlienRig>, kAliens> kept;
  std::array<bool, kAliens> wanted{};
  // Keyed by group, level and pixel size, so each size asked for adds its own entry.
  std::map<std::tuple<int, int, int>, std::shared_ptr<const engine::Bitmap>> pictures;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// Must run before Slot, which does no checking: group 0 would turn into a negative index and then
// a huge size_t.
void CheckAlien(int group, int level) {
  if (group < 1 || group > AlienArt::kGroups || level < 1 || level > AlienArt::kLevels) {
    throw std::out_of_range("[AlienArt] no alien for group " + std::to_string(group) + ", level " +
                            std::to_string(level));
  }
}

// Packs the 1-based pair into 0..44, level running fastest: group 2, level 3 gives 15 + 2 = 17.
size_t Slot(int group, int level) { return static_cast<size_t>((group - 1) * AlienArt::kLevels + level - 1); }

}  // namespace

std::shared_ptr<const AlienRig> AlienArt::Rig(int group, int level) {
  CheckAlien(group, level);
  Cache& cache = TheCache();
  const size_t slot = Slot(group, level);
  {
    std::lock_guard lock(cache.mutex);
    if (auto rig = cache.rigs[slot].lock()) return rig;
  }
  // Built outside the lock, so a rig being made on one thread (a warm-up) never holds up
  // another thread that wants a different one; two threads racing for one keep the first.
  std::shared_ptr<const AlienRig> built = std::make_shared<const AlienRig>(AlienRigBuilder::Build(group, level));
  std::lock_guard lock(cache.mutex);
  // Looks again because another thread may have stored this rig during the build; returning that
  // one keeps all holders on a single copy.
  if (auto rig = cache.rigs[slot].lock()) return rig;
  cache.rigs[slot] = built;
  // An unwanted rig is left to its callers: the weak entry finds it while they hold it, and it
  // goes with the last of them.
  if (cache.wanted[slot]) cache.kept[slot] = built;
  return built;
}

void AlienArt::KeepOnly(const std::function<bool(int group, int level)>& keep) {
  std::array<bool, kAliens> wanted{};
  // The callback runs before the lock is taken, so it may itself call into this class without
  // deadlocking.
  for (int g = 1; g <= kGroups; ++g) {
    for (int l = 1; l <= kLevels; ++l) wanted[Slot(g, l)] = keep(g, l);
  }
  // Declared outside the locked block so that it outlives the lock; destroying a rig can free many
  // bitmaps.
  std::vector<std::shared_ptr<const AlienRig>> released;
  Cache& cache = TheCache();
  {
    std::lock_guard lock(cache.mutex);
    cache.wanted = wanted;
    for (size_t i = 0; i < kAliens; ++i) {
      if (!wanted[i] && cache.kept[i]) released.push_back(std::move(cache.kept[i]));
      // Pins a newly wanted rig that somebody still holds. If it is gone, lock() gives null and
      // the next Rig call builds and pins it.
      if (wanted[i] && !cache.kept[i]) cache.kept[i] = cache.rigs[i].lock();
    }
  }
  // Their bitmaps are freed here, outside the lock, unless someone still holds them.
}

// Answers from the wanted flag alone, so true does not mean the rig has been made yet.
bool AlienArt::IsKept(int group, int level) {
  CheckAlien(group, level);
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  return cache.wanted[Slot(group, level)];
}

void AlienArt::Prepare(int group, int level) {
  // The returned pointer is dropped, so the work lasts only because Rig pins wanted slots; an
  // unwanted rig nobody held would be built and freed at once.
  if (IsKept(group, level)) Rig(group, level);
}

// Room on each side for the bob and for parts that swing or stretch past the resting bounds. A bob
// of 4.5 and a body size of 200 give 4.5 + 24 = 28.5, rounded up to 29.
int AlienArt::MarginFor(const AlienRig& rig) { return static_cast<int>(std::ceil(rig.bob + 0.12 * rig.bodySize)); }

engine::Bitmap AlienArt::Compose(const AlienRig& rig, const AlienPose& pose) {
  const int margin = MarginFor(rig);
  const int width = static_cast<int>(std::ceil(rig.right - rig.left)) + 2 * margin;
  const int height = static_cast<int>(std::ceil(rig.top - rig.bottom)) + 2 * margin;
  Canvas canvas(width, height);
  cairo_t* cr = canvas.cr();
  // One full sine turn per cycle; the 0.05 second floor avoids dividing by a zero cycle length.
  const double phase = 2 * M_PI * pose.time / std::max(0.05f, rig.cycleSeconds);
  const double originX = margin - rig.left;
  // Rig y points up and canvas y points down, hence the subtractions here and below. The alien
  // moves half of bob either way.
  const double originY = margin + rig.top - rig.bob * std::sin(phase) * 0.5;
  // Positive values widen and flatten the body by the same fraction: 0.04 gives 1.04 of the width
  // and 0.96 of the height.
  const double squash = rig.squash * std::sin(phase);

  // Painted in list order, so later parts cover earlier ones.
  for (const RigPart& p : rig.parts) {
    const bool alt = (p.kind == PartKind::Eye && pose.blink) || (p.kind == PartKind::Mouth && pose.chomp);
    // A blink or chomp without an alternate bitmap falls back to the normal one. Both are placed
    // by the same pivot, so they must agree on where it lies.
    const engine::Bitmap& bitmap = alt && p.altBitmap ? *p.altBitmap : *p.bitmap;
    // Face parts ride on the squashing body so that they stay on it.
    const bool onBody = p.kind == PartKind::Eye || p.kind == PartKind::Mouth;
    const double y = p.offsetY * (onBody ? 1 - squash : 1);
    const double x = originX + p.offsetX * (onBody ? 1 + squash : 1);
    if (p.kind == PartKind::Body) {
      cairo_save(cr);
      // Squash about the body's feet, keeping the alien standing on its bottom.
      const double footY = originY + rig.bodySize * 0.35;
      // Cairo applies the last transform to points first: shift the foot line to zero, scale,
      // shift back. With a squash of 0.04, a point 100 above the feet ends up 96 above them.
      cairo_translate(cr, x, footY);
      cairo_scale(cr, 1 + squash, 1 - squash);
      cairo_translate(cr, -x, -footY);
      PaintBitmap(cr, bitmap, x, originY - p.offsetY, p.pivotX, p.pivotY);
      cairo_restore(cr);
      continue;
    }
    // swingPhase offsets a part's sine from the body's, so limbs can share the cycle without
    // moving in step.
    const double swing = p.swingAmplitude * std::sin(phase + p.swingPhase);
    PaintBitmap(cr, bitmap, x, originY - y, p.pivotX, p.pivotY, -(p.rotation + swing), p.scale, p.flipX);
  }
  return canvas.ToBitmap();
}

std::shared_ptr<const engine::Bitmap> AlienArt::Picture(int group, int level, int sizePx) {
  CheckAlien(group, level);
  if (sizePx < 1 || sizePx > 2048) {
    throw std::out_of_range("[AlienArt] picture size out of range: " + std::to_string(sizePx));
  }
  Cache& cache = TheCache();
  {
    std::lock_guard lock(cache.mutex);
    auto it = cache.pictures.find({group, level, sizePx});
    if (it != cache.pictures.end()) return it->second;
  }
  // Drawn unlocked of necessity: DrawPicture calls Rig, which takes the same mutex.
  auto picture = std::make_shared<const engine::Bitmap>(DrawPicture(group, level, sizePx, sizePx));
  std::lock_guard lock(cache.mutex);
  // emplace leaves an existing entry alone, so if two threads drew the same still, both return the
  // first one stored.
  return cache.pictures.emplace(std::make_tuple(group, level, sizePx), std::move(picture)).first->second;
}

std::string AlienArt::MemoryUse() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  // Mirrored parts share one picture: each is counted once.
  std::set<const engine::Bitmap*> seen;
  // Counts a bitmap only on its first insertion into seen; null and repeated pointers add zero.
  auto bytes = [&seen](const std::shared_ptr<const engine::Bitmap>& b) {
    return b && seen.insert(b.get()).second ? b->pixels.size() * sizeof(uint32_t) : size_t{0};
  };
  size_t rigs = 0, rigBytes = 0, pictureBytes = 0;
  for (const auto& weak : cache.rigs) {
    const auto rig = weak.lock();
    if (!rig) continue;
    ++rigs;
    for (const RigPart& part : rig->parts) rigBytes += bytes(part.bitmap) + bytes(part.altBitmap);
  }
  for (const auto& [key, picture] : cache.pictures) pictureBytes += bytes(picture);
  return "alien rigs " + std::to_string(rigs) + " (" + engine::MemoryReport::Megabytes(rigBytes) +
         "), alien pictures " + std::to_string(cache.pictures.size()) + " (" +
         engine::MemoryReport::Megabytes(pictureBytes) + ")";
}

engine::Bitmap AlienArt::DrawPicture(int group, int level, int sizePx, int shownAsPx) {
  CheckAlien(group, level);
  if (sizePx < 1 || sizePx > 2048) {
    throw std::out_of_range("[AlienArt] picture size out of range: " + std::to_string(sizePx));
  }
  const engine::Bitmap still = Compose(*Rig(group, level), AlienPose{});
  // Fit what is actually drawn: part bitmaps carry transparent borders.
  int x0 = still.width, x1 = -1, y0 = still.height, y1 = -1;
  for (int y = 0; y < still.height; ++y) {
    for (int x = 0; x < still.width; ++x) {
      // Alpha is the top byte; values under 8 of 255 are treated as empty, so faint edges do not
      // shrink the picture.
      if ((still.pixels[static_cast<size_t>(y) * still.width + x] >> 24) < 8) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  const double w = x1 - x0 + 1, h = y1 - y0 + 1;
  // The longer side fills 96% of the square. A 100 by 80 drawing at 50 pixels scales by 0.48 to 48
  // by 38.4, with offsets of 1 and 5.8.
  const double scale = sizePx * 0.96 / std::max(w, h);
  Canvas canvas(sizePx, sizePx);
  cairo_t* cr = canvas.cr();
  cairo_translate(cr, (sizePx - w * scale) / 2, (sizePx - h * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_surface_t* src = SurfaceOf(still);
  // Moves the corner of the trimmed box to the origin, so the centring above applies to the
  // visible part.
  cairo_set_source_surface(cr, src, -x0, -y0);
  // GOOD, not BEST: BEST's ringing kernel can push colour above alpha in premultiplied pixels.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_surface_destroy(src);
  engine::Bitmap picture = canvas.ToBitmap();
  if (shownAsPx != sizePx) picture.logicalWidth = picture.logicalHeight = shownAsPx;
  return picture;
}

}  // namespace art
