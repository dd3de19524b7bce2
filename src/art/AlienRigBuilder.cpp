#include "art/AlienRigBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "art/AlienDesign.h"
#include "art/AlienPainter.h"

namespace art {
namespace {

class Placer {
 public:
  explicit Placer(AlienRig& rig) : _rig(rig) {}

  RigPart& Add(const std::string& name, PartKind kind, const PartArt& art, double x, double y, int order) {
    RigPart p;
    p.name = name;
    p.kind = kind;
    p.bitmap = art.bitmap;
    p.pivotX = art.pivotX;
    p.pivotY = art.pivotY;
    p.offsetX = static_cast<float>(x);
    p.offsetY = static_cast<float>(y);
    p.order = order;
    _rig.parts.push_back(std::move(p));
    return _rig.parts.back();
  }

  // A left part at (x, y) and its mirror image on the right.
  void Pair(const std::string& stem, PartKind kind, const PartArt& art, double x, double y, double rotation, int order,
            double scale = 1, double swing = 0, double phase = 0, bool counterPhase = true) {
    for (int side = 0; side < 2; ++side) {
      RigPart& p = Add(stem + "_" + std::to_string(_counts[stem]++), kind, art, side ? -x : x, y, order);
      p.rotation = static_cast<float>(side ? -rotation : rotation);
      p.flipX = side == 1;
      p.scale = static_cast<float>(scale);
      p.swingAmplitude = static_cast<float>(side ? -swing : swing);
      p.swingPhase = static_cast<float>(phase + (side && counterPhase ? M_PI : 0));
    }
  }

 private:
  AlienRig& _rig;
  std::map<std::string, int> _counts;
};

void PlaceFace(Placer& placer, const AlienDesign& d, const BodyShape& s) {
  const PartArt open = AlienPainter::Eye(d, false);
  const PartArt closed = AlienPainter::Eye(d, true);
  const double w = s.halfWidth;
  const double faceY = d.group == 2 ? -0.05 * s.top : d.group == 3 ? 0.02 * s.top : 0.12 * s.top;
  struct Spot {
    double x, y, scale;
  };
  std::vector<Spot> spots;
  switch (d.eyeCount) {
    case 1:
      spots = {{0, faceY + 6, 1.4}};
      break;
    case 2:
      spots = {{-0.38 * w, faceY, 1.0}, {0.38 * w, faceY, 1.0}};
      break;
    case 3:
      spots = {{-0.44 * w, faceY - 4, 0.85}, {0.44 * w, faceY - 4, 0.85}, {0, faceY + 0.36 * s.top, 0.72}};
      break;
    default:
      spots = {{-0.44 * w, faceY - 6, 0.8},
               {0.44 * w, faceY - 6, 0.8},
               {-0.2 * w, faceY + 0.36 * s.top, 0.6},
               {0.2 * w, faceY + 0.36 * s.top, 0.6}};
      break;
  }
  for (size_t i = 0; i < spots.size(); ++i) {
    RigPart& p = placer.Add("eye_" + std::to_string(i), PartKind::Eye, open, spots[i].x, spots[i].y, 20);
    p.altBitmap = closed.bitmap;
    p.scale = static_cast<float>(spots[i].scale);
    p.flipX = spots[i].x > 0.5;
  }
  const PartArt mouth = AlienPainter::Mouth(d, false);
  RigPart& m = placer.Add("mouth", PartKind::Mouth, mouth, 0, -0.4 * s.bottom, 15);
  m.altBitmap = AlienPainter::Mouth(d, true).bitmap;
}

// Spikes stand on the upper contour, each along the outward normal.
void PlaceSpikes(Placer& placer, const AlienDesign& d, const BodyShape& s) {
  if (d.spikes == 0) return;
  const PartArt spike = AlienPainter::Spike(d);
  for (int i = 0; i < d.spikes; ++i) {
    const double t = d.spikes == 1 ? 0.5 : static_cast<double>(i) / (d.spikes - 1);
    const double a = M_PI * (0.15 + 0.7 * t);
    const double shrink = d.group == 2 ? 0.8 : 0.9;
    RigPart& p = placer.Add("spike_" + std::to_string(i), PartKind::Extra, spike, s.halfWidth * std::cos(a) * shrink,
                            s.top * std::sin(a) * shrink, -3);
    p.rotation = static_cast<float>(a - M_PI / 2);
    p.scale = static_cast<float>(d.spikeSize * (0.85 + 0.3 * std::sin(M_PI * t)));
  }
}

void PlaceCommonExtras(Placer& placer, const AlienDesign& d, const BodyShape& s) {
  const double w = s.halfWidth;
  if (d.antennae > 0) {
    const PartArt antenna = AlienPainter::Antenna(d);
    if (d.antennae == 1) {
      RigPart& p = placer.Add("antenna_0", PartKind::Limb, antenna, 0, s.top * 0.92, -1);
      p.swingAmplitude = 0.15f;
    } else {
      const double x = d.group == 2 ? 0.22 * w : 0.34 * w;
      placer.Pair("antenna", PartKind::Limb, antenna, -x, s.top * (d.group == 2 ? 0.8 : 0.88), 0.4, -1, 1, 0.15);
    }
  }
  if (d.horns > 0) {
    const PartArt horn = AlienPainter::Horn(d);
    if (d.horns == 1 || d.group == 3) {
      RigPart& p = placer.Add("horn_c", PartKind::Extra, horn, 0, s.top * 0.86, -2);
      p.scale = static_cast<float>(d.hornSize * 1.3);
    }
    if (d.horns == 2) {
      const double x = d.group == 3 ? 0.62 * w : d.group == 2 ? 0.36 * w : 0.5 * w;
      const double y = s.top * (d.group == 3 ? 0.66 : d.group == 2 ? 0.74 : 0.8);
      placer.Pair("horn", PartKind::Extra, horn, -x, y, 0.3, -2, d.hornSize);
    }
  }
  PlaceSpikes(placer, d, s);
  if (d.crownPoints > 0) {
    RigPart& p =
        placer.Add("crown", PartKind::Extra, AlienPainter::Crown(d), 0, s.top * (d.group == 2 ? 0.8 : 0.9), 30);
    p.scale = static_cast<float>(0.7 + 0.08 * (d.level - 13));
    p.swingAmplitude = 0.05f;
  }
}

void PlaceJelly(Placer& placer, const AlienDesign& d, const BodyShape& s) {
  const double w = s.halfWidth;
  placer.Pair("foot", PartKind::Limb, AlienPainter::Foot(d), -0.46 * w, -0.86 * s.bottom, 0.05, -1, 1, 0.12);
  if (d.armPairs > 0) {
    placer.Pair("arm", PartKind::Limb, AlienPainter::Arm(d), -0.9 * w, -0.1 * s.top, -0.7, -1, d.armSize, 0.3);
  }
  if (d.wings) placer.Pair("wing", PartKind::Limb, AlienPainter::Wing(d), -0.72 * w, 0.3 * s.top, 0.05, -4, 1, 0.2);
}

void PlaceSquid(Placer& placer, const AlienDesign& d, const BodyShape& s) {
  const double w = s.halfWidth;
  const PartArt tentacle = AlienPainter::Tentacle(d);
  const int n = d.mainLimbs;
  for (int i = 0; i < n; ++i) {
    const double t = n == 1 ? 0.5 : static_cast<double>(i) / (n - 1);
    RigPart& p = placer.Add("tentacle_" + std::to_string(i), PartKind::Limb, tentacle, (t - 0.5) * 1.3 * w,
                            -0.72 * s.bottom + 8 * std::sin(M_PI * t), -1);
    p.rotation = static_cast<float>((t - 0.5) * 1.3);
    p.flipX = t > 0.5;
    p.swingAmplitude = 0.2f;
    p.swingPhase = static_cast<float>(i * 0.9);
  }
  if (d.armPairs > 0) {
    placer.Pair("fin", PartKind::Limb, AlienPainter::Fin(d), -0.74 * w, 0.42 * s.top, -0.15, -2, d.armSize, 0.12, 0,
                false);
  }
  if (d.wings) {
    placer.Pair("whip", PartKind::Limb, AlienPainter::Whip(d), -0.55 * w, -0.6 * s.bottom, -0.45, -3, 1, 0.25);
  }
}

void PlaceBeetle(Placer& placer, const AlienDesign& d, const BodyShape& s) {
  const double w = s.halfWidth;
  const PartArt leg = AlienPainter::Leg(d);
  const int pairs = d.mainLimbs / 2;
  for (int i = 0; i < pairs; ++i) {
    const double t = pairs == 1 ? 0.5 : static_cast<double>(i) / (pairs - 1);
    placer.Pair("leg", PartKind::Limb, leg, -0.72 * w, -0.1 * s.bottom - 0.45 * s.bottom * t, -0.3 + 0.6 * t, -2, 1,
                0.12, i * 1.3);
  }
  if (d.armPairs > 0) {
    placer.Pair("claw", PartKind::Limb, AlienPainter::Claw(d), -0.86 * w, 0.12 * s.top, -0.75, 5, d.armSize, 0.18);
  }
  if (d.wings) {
    placer.Pair("mandible", PartKind::Extra, AlienPainter::Mandible(d), -(100 * d.mouthWidth + 4), -0.42 * s.bottom,
                0.1, 16, 1, 0.1);
  }
}

// Renderers draw a part shown small from copies of it halved or quartered, which average
// blocks of 2 or 4 texels counted from the bitmap's corner. A part cut to a box whose corner
// and size are multiples of kAlign, with at least kAlign clear texels round what is drawn,
// gives those copies the very texels the full bitmap's gave (and a clear rim to filter
// against): so the game looks the same to the pixel. A side whose length is not such a
// multiple is left whole, as its copies' blocks do not fall on whole texels.
constexpr int kAlign = 4;

struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 one past the last; all 0: the whole bitmap
};

// [from, to) of one side: [first, last] drawn in a side of `size` texels.
std::pair<int, int> Span(int first, int last, int size) {
  if (size % kAlign != 0) return {0, size};
  const int from = std::max(0, first - kAlign) / kAlign * kAlign;
  const int to = std::min(size, (last + 1 + kAlign + kAlign - 1) / kAlign * kAlign);
  return {from, to};
}

// The box of `a` and `b` (of one size; `b` may be null); the whole bitmap when nothing is drawn.
Box DrawnBox(const engine::Bitmap& a, const engine::Bitmap* b) {
  int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
  for (const engine::Bitmap* bitmap : {&a, b}) {
    if (!bitmap) continue;
    for (int y = 0; y < a.height; ++y) {
      const uint32_t* row = bitmap->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(a.width);
      int first = 0, last = a.width - 1;
      while (first < a.width && row[first] == 0) ++first;
      if (first == a.width) continue;
      while (row[last] == 0) --last;
      x0 = std::min(x0, first), x1 = std::max(x1, last), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return {0, 0, a.width, a.height};
  const auto [left, right] = Span(x0, x1, a.width);
  const auto [top, bottom] = Span(y0, y1, a.height);
  return {left, top, right, bottom};
}

std::shared_ptr<const engine::Bitmap> Crop(const std::shared_ptr<const engine::Bitmap>& full, const Box& box) {
  if (!full) return full;
  if (box.x0 == 0 && box.y0 == 0 && box.x1 == full->width && box.y1 == full->height) return full;
  engine::Bitmap cut;
  cut.width = box.x1 - box.x0;
  cut.height = box.y1 - box.y0;
  cut.pixels.reserve(static_cast<size_t>(cut.width) * static_cast<size_t>(cut.height));
  for (int y = box.y0; y < box.y1; ++y) {
    const auto row = full->pixels.begin() + static_cast<ptrdiff_t>(y) * full->width;
    cut.pixels.insert(cut.pixels.end(), row + box.x0, row + box.x1);
  }
  return std::make_shared<const engine::Bitmap>(std::move(cut));
}

// Part pictures are painted on generous squares; most of each is clear. Each is cut down to
// what is drawn (see Span) and its pivot moved with it, so the parts land on the same pixels. A picture
// shared by several parts (a mirrored pair, every eye) stays shared, and a part's second
// picture is cut to the same box as its first, as both hang on one pivot.
void TrimParts(AlienRig& rig) {
  struct Trimmed {
    std::shared_ptr<const engine::Bitmap> bitmap, alt;
    Box box;
  };
  std::map<std::pair<const engine::Bitmap*, const engine::Bitmap*>, Trimmed> done;
  for (RigPart& p : rig.parts) {
    if (!p.bitmap) continue;
    auto [it, fresh] = done.try_emplace({p.bitmap.get(), p.altBitmap.get()});
    if (fresh) {
      const bool oneSize =
          !p.altBitmap || (p.altBitmap->width == p.bitmap->width && p.altBitmap->height == p.bitmap->height);
      if (oneSize) {
        const Box box = DrawnBox(*p.bitmap, p.altBitmap.get());
        it->second = {Crop(p.bitmap, box), Crop(p.altBitmap, box), box};
      } else {
        it->second = {p.bitmap, p.altBitmap, Box{}};
      }
    }
    const Trimmed& t = it->second;
    p.bitmap = t.bitmap;
    p.altBitmap = t.alt;
    p.pivotX -= static_cast<float>(t.box.x0);
    p.pivotY -= static_cast<float>(t.box.y0);
  }
}

}  // namespace

AlienRig AlienRigBuilder::Build(int group, int level) {
  const AlienDesign d = AlienDesign::For(group, level);
  const BodyShape s = AlienPainter::Shape(d);
  AlienRig rig;
  rig.group = group;
  rig.level = level;
  rig.bodySize = AlienPainter::kBodySize;
  rig.squash = static_cast<float>(group == 1 ? 0.09 : group == 2 ? 0.05 : 0.03);
  rig.bob = static_cast<float>(group == 2 ? 8 : 4);
  rig.cycleSeconds = static_cast<float>(1.3 - 0.025 * level);

  Placer placer(rig);
  placer.Add("body", PartKind::Body, AlienPainter::Body(d), 0, 0, 0);
  PlaceFace(placer, d, s);
  switch (group) {
    case 1:
      PlaceJelly(placer, d, s);
      break;
    case 2:
      PlaceSquid(placer, d, s);
      break;
    default:
      PlaceBeetle(placer, d, s);
      break;
  }
  PlaceCommonExtras(placer, d, s);
  std::stable_sort(rig.parts.begin(), rig.parts.end(),
                   [](const RigPart& a, const RigPart& b) { return a.order < b.order; });

  // Bounds of every part's rotated rectangle at rest.
  rig.left = rig.bottom = 1e9f;
  rig.right = rig.top = -1e9f;
  for (const RigPart& p : rig.parts) {
    const double c = std::cos(p.rotation), sn = std::sin(p.rotation);
    for (int corner = 0; corner < 4; ++corner) {
      const double bx = (corner % 2) ? p.bitmap->width : 0;
      const double by = (corner / 2) ? p.bitmap->height : 0;
      const double lx = (bx - p.pivotX) * p.scale * (p.flipX ? -1 : 1);
      const double ly = -(by - p.pivotY) * p.scale;
      const float x = static_cast<float>(p.offsetX + lx * c - ly * sn);
      const float y = static_cast<float>(p.offsetY + lx * sn + ly * c);
      rig.left = std::min(rig.left, x), rig.right = std::max(rig.right, x);
      rig.bottom = std::min(rig.bottom, y), rig.top = std::max(rig.top, y);
    }
  }
  // After the bounds, which stay those of the full pictures: the layout around an alien
  // (its label, the life bar, a card's fit) and its composed pictures do not move.
  TrimParts(rig);
  return rig;
}

}  // namespace art
