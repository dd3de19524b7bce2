#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "art/AlienArt.h"
#include "art/BitmapChecks.h"

namespace {

using art::AlienArt;
using art::AlienRig;
using art::PartKind;

int Count(const AlienRig& rig, PartKind kind) {
  int n = 0;
  for (const auto& p : rig.parts) n += p.kind == kind;
  return n;
}

TEST(AlienArt, EveryRigHasThePartsTheSkeletonAnimates) {
  for (int g = 1; g <= AlienArt::kGroups; ++g) {
    for (int l = 1; l <= AlienArt::kLevels; ++l) {
      SCOPED_TRACE("G" + std::to_string(g) + " L" + std::to_string(l));
      const auto held = AlienArt::Rig(g, l);
      const AlienRig& rig = *held;
      EXPECT_EQ(rig.group, g);
      EXPECT_EQ(rig.level, l);
      EXPECT_EQ(Count(rig, PartKind::Body), 1);
      EXPECT_EQ(Count(rig, PartKind::Mouth), 1);
      EXPECT_GE(Count(rig, PartKind::Eye), 1);
      EXPECT_GE(Count(rig, PartKind::Limb), 2);
      std::set<std::string> names;
      int lastOrder = -1000;
      for (const auto& p : rig.parts) {
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(names.insert(p.name).second) << "duplicate part name";
        ASSERT_NE(p.bitmap, nullptr);
        EXPECT_FALSE(p.bitmap->Empty());
        EXPECT_FALSE(arttest::IsFlat(*p.bitmap));
        EXPECT_GE(p.order, lastOrder) << "parts are not in draw order";
        lastOrder = p.order;
        // Eyes blink and mouths chomp: both need their second picture.
        if (p.kind == PartKind::Eye || p.kind == PartKind::Mouth) {
          ASSERT_NE(p.altBitmap, nullptr);
          EXPECT_GT(arttest::MeanDifference(*p.bitmap, *p.altBitmap), 1.0);
        }
        EXPECT_GE(p.offsetX, rig.left);
        EXPECT_LE(p.offsetX, rig.right);
        EXPECT_GE(p.offsetY, rig.bottom);
        EXPECT_LE(p.offsetY, rig.top);
      }
      EXPECT_NE(rig.Find("body"), nullptr);
      EXPECT_NE(rig.Find("mouth"), nullptr);
      EXPECT_GT(rig.squash, 0);
    }
  }
}

TEST(AlienArt, HigherLevelsAreMoreElaborateAndOnlyTheTopOnesAreCrowned) {
  for (int g = 1; g <= AlienArt::kGroups; ++g) {
    SCOPED_TRACE(g);
    const auto first = AlienArt::Rig(g, 1);
    const auto last = AlienArt::Rig(g, 15);
    EXPECT_GT(last->parts.size(), first->parts.size() + 4);
    EXPECT_GT(Count(*last, PartKind::Extra), Count(*first, PartKind::Extra));
    for (int l = 1; l <= AlienArt::kLevels; ++l) {
      EXPECT_EQ(AlienArt::Rig(g, l)->Find("crown") != nullptr, l >= 13) << "level " << l;
    }
    // Within a family the detail never falls back by much from one level to the next.
    for (int l = 2; l <= AlienArt::kLevels; ++l) {
      const size_t limbs = AlienArt::Rig(g, l)->parts.size() - Count(*AlienArt::Rig(g, l), PartKind::Eye);
      const size_t below = AlienArt::Rig(g, l - 1)->parts.size() - Count(*AlienArt::Rig(g, l - 1), PartKind::Eye);
      EXPECT_GE(limbs + 1, below) << "G" << g << " level " << l;
    }
  }
}

TEST(AlienArt, NeighbouringLevelsAndFamiliesLookDifferent) {
  constexpr int kSize = 128;
  for (int g = 1; g <= AlienArt::kGroups; ++g) {
    for (int l = 1; l < AlienArt::kLevels; ++l) {
      const auto a = AlienArt::Picture(g, l, kSize);
      const auto b = AlienArt::Picture(g, l + 1, kSize);
      EXPECT_GT(arttest::MeanDifference(*a, *b), 8.0) << "G" << g << " L" << l << " vs L" << l + 1;
    }
  }
  for (int l = 1; l <= AlienArt::kLevels; l += 7) {
    EXPECT_GT(arttest::MeanDifference(*AlienArt::Picture(1, l, kSize), *AlienArt::Picture(2, l, kSize)), 8.0);
    EXPECT_GT(arttest::MeanDifference(*AlienArt::Picture(2, l, kSize), *AlienArt::Picture(3, l, kSize)), 8.0);
  }
}

TEST(AlienArt, PicturesFillTheRequestedSquare) {
  for (int size : {1, 48, 200}) {
    const auto p = AlienArt::Picture(2, 9, size);
    EXPECT_EQ(p->width, size);
    EXPECT_EQ(p->height, size);
    EXPECT_TRUE(arttest::IsPremultiplied(*p));
  }
  const auto p = AlienArt::Picture(3, 4, 96);
  EXPECT_EQ(p.get(), AlienArt::Picture(3, 4, 96).get());
  // Fitted: the alien spans nearly the whole square along its longer side.
  int left = 96, right = -1, top = 96, bottom = -1;
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 96; ++x) {
      if (arttest::Channel(p->pixels[static_cast<size_t>(y * 96 + x)], 24) < 128) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  EXPECT_GE(std::max(right - left, bottom - top), 80);
  EXPECT_LT(std::abs((left + right) - 95), 8) << "centred horizontally";
}

// Drawn smaller for a window that shows it smaller, a picture still stands for its full
// size in layout units (a sprite's width and height), and looks like the full one shrunk.
TEST(AlienArt, APictureDrawnAtTheShownSizeStandsForItsFullSize) {
  const engine::Bitmap small = AlienArt::DrawPicture(2, 6, 48, 96);
  EXPECT_EQ(small.width, 48);
  EXPECT_EQ(small.shownWidth(), 96);
  EXPECT_EQ(small.shownHeight(), 96);
  EXPECT_TRUE(arttest::IsPremultiplied(small));
  const auto same = AlienArt::Picture(2, 6, 48);
  EXPECT_LT(arttest::MeanDifference(small, *same), 1.0);
  EXPECT_EQ(same->shownWidth(), 48) << "a picture drawn for its own size stands for that";
  EXPECT_THROW(AlienArt::DrawPicture(2, 6, 0, 96), std::out_of_range);
}

TEST(AlienArt, RejectsAliensThatDoNotExist) {
  const int bad[][3] = {{0, 1, 64}, {4, 1, 64}, {1, 0, 64}, {1, 16, 64}, {1, 1, 0}, {1, 1, -5}, {1, 1, 4096}};
  for (const auto& c : bad) {
    EXPECT_THROW(AlienArt::Picture(c[0], c[1], c[2]), std::out_of_range) << c[0] << " " << c[1] << " " << c[2];
  }
  EXPECT_THROW(AlienArt::Rig(1, 16), std::out_of_range);
  EXPECT_THROW(AlienArt::Rig(-1, 3), std::out_of_range);
}

TEST(AlienArt, PosesChangeThePicture) {
  const auto held = AlienArt::Rig(2, 10);
  const AlienRig& rig = *held;
  const engine::Bitmap rest = AlienArt::Compose(rig, {});
  struct Case {
    const char* name;
    art::AlienPose pose;
  };
  const Case cases[] = {{"blink", {0, true, false}}, {"chomp", {0, false, true}}, {"swing", {rig.cycleSeconds / 4}}};
  for (const Case& c : cases) {
    const engine::Bitmap frame = AlienArt::Compose(rig, c.pose);
    ASSERT_EQ(frame.width, rest.width);
    ASSERT_EQ(frame.height, rest.height);
    EXPECT_GT(arttest::MeanDifference(rest, frame), 0.3) << c.name;
  }
  // A full cycle later the alien is back where it started.
  const engine::Bitmap again = AlienArt::Compose(rig, {rig.cycleSeconds});
  EXPECT_LT(arttest::MeanDifference(rest, again), 0.05);
}

// The box of texels that are not clear, x0, y0, x1, y1 (one past the last).
std::vector<int> DrawnBox(const engine::Bitmap& b) {
  std::vector<int> box{b.width, b.height, 0, 0};
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      if (b.pixels[static_cast<size_t>(y) * b.width + x] == 0) continue;
      box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1), std::max(box[3], y + 1)};
    }
  }
  return box;
}

// The part with `pad` clear texels more all round, hanging on the same point.
std::shared_ptr<const engine::Bitmap> Padded(const std::shared_ptr<const engine::Bitmap>& b, int pad) {
  if (!b) return b;
  engine::Bitmap out{b->width + 2 * pad, b->height + 2 * pad, {}};
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int y = 0; y < b->height; ++y) {
    std::copy_n(b->pixels.begin() + static_cast<ptrdiff_t>(y) * b->width, b->width,
                out.pixels.begin() + static_cast<ptrdiff_t>(y + pad) * out.width + pad);
  }
  return std::make_shared<const engine::Bitmap>(std::move(out));
}

// Part pictures hold what is drawn and a narrow clear rim (a side is cut when its length is a
// multiple of 4): and composing them gives the very picture that parts with wide clear
// margins give.
TEST(AlienArt, PartPicturesAreCutToWhatIsDrawnWithoutChangingThePicture) {
  for (auto [g, l] : {std::pair{1, 1}, {1, 14}, {2, 9}, {3, 15}}) {
    SCOPED_TRACE("G" + std::to_string(g) + " L" + std::to_string(l));
    const auto rig = AlienArt::Rig(g, l);
    AlienRig wide = *rig;
    for (art::RigPart& p : wide.parts) {
      SCOPED_TRACE(p.name);
      std::vector<int> box = DrawnBox(*p.bitmap);
      if (p.altBitmap) {
        ASSERT_EQ(p.altBitmap->width, p.bitmap->width) << "both pictures hang on one pivot";
        const std::vector<int> alt = DrawnBox(*p.altBitmap);
        box = {std::min(box[0], alt[0]), std::min(box[1], alt[1]), std::max(box[2], alt[2]), std::max(box[3], alt[3])};
      }
      if (p.bitmap->width % 4 == 0) {
        EXPECT_LT(box[0], 8);
        EXPECT_GT(box[2], p.bitmap->width - 8);
      }
      if (p.bitmap->height % 4 == 0) {
        EXPECT_LT(box[1], 8);
        EXPECT_GT(box[3], p.bitmap->height - 8);
      }
      p.bitmap = Padded(p.bitmap, 9);
      p.altBitmap = Padded(p.altBitmap, 9);
      p.pivotX += 9;
      p.pivotY += 9;
    }
    // At rest, and squashed with limbs swung, blinking and chomping.
    for (const art::AlienPose pose : {art::AlienPose{}, art::AlienPose{rig->cycleSeconds / 4, true, true}}) {
      const engine::Bitmap cut = AlienArt::Compose(*rig, pose), full = AlienArt::Compose(wide, pose);
      ASSERT_EQ(cut.width, full.width);
      ASSERT_EQ(cut.height, full.height);
      // Cairo may round a texel at the rim of a part the other way.
      int worst = 0;
      size_t differing = 0;
      for (size_t i = 0; i < cut.pixels.size(); ++i) {
        int d = 0;
        for (int shift : {0, 8, 16, 24}) {
          d = std::max(d, std::abs(arttest::Channel(cut.pixels[i], shift) - arttest::Channel(full.pixels[i], shift)));
        }
        worst = std::max(worst, d);
        differing += d > 0;
      }
      EXPECT_LE(worst, 2) << "time " << pose.time;
      EXPECT_LT(differing, cut.pixels.size() / 1000) << "time " << pose.time;
    }
  }
}

int RigsAlive() {
  std::smatch m;
  const std::string use = AlienArt::MemoryUse();
  EXPECT_TRUE(std::regex_search(use, m, std::regex("alien rigs (\\d+) \\(")));
  return m.empty() ? -1 : std::stoi(m[1]);
}

// What the game keeps made stays while nobody holds it; the rest goes with its last holder,
// and the memory report counts what is alive.
TEST(AlienArt, RigsNotKeptLiveOnlyAsLongAsTheyAreHeld) {
  struct KeepAllAfter {
    ~KeepAllAfter() {
      AlienArt::KeepOnly([](int, int) { return true; });
    }
  } restore;
  AlienArt::KeepOnly([](int g, int l) { return g == 3 && l <= 2; });
  EXPECT_TRUE(AlienArt::IsKept(3, 2));
  EXPECT_FALSE(AlienArt::IsKept(3, 3));
  EXPECT_FALSE(AlienArt::IsKept(1, 1));
  const int before = RigsAlive();
  AlienArt::Prepare(2, 4);
  EXPECT_EQ(RigsAlive(), before) << "a rig that is not kept is not made ahead";
  AlienArt::Prepare(3, 1);
  AlienArt::Prepare(3, 2);
  EXPECT_EQ(RigsAlive(), 2);
  std::weak_ptr<const AlienRig> loose, kept = AlienArt::Rig(3, 1);
  size_t parts = 0;
  {
    const auto held = AlienArt::Rig(1, 9);
    loose = held;
    parts = held->parts.size();
    EXPECT_EQ(AlienArt::Rig(1, 9), held) << "one rig for every holder";
    EXPECT_EQ(RigsAlive(), 3);
  }
  EXPECT_TRUE(loose.expired());
  EXPECT_EQ(RigsAlive(), 2);
  // Another mission: what was kept and is not wanted now goes, unless someone holds it.
  const auto stillShown = AlienArt::Rig(3, 2);
  AlienArt::KeepOnly([](int g, int) { return g == 1; });
  EXPECT_TRUE(kept.expired());
  EXPECT_EQ(RigsAlive(), 1);
  EXPECT_EQ(AlienArt::Rig(3, 2), stillShown);
  // Made again after it went, the same alien; now kept.
  std::weak_ptr<const AlienRig> again = AlienArt::Rig(1, 9);
  EXPECT_FALSE(again.expired());
  EXPECT_EQ(again.lock()->parts.size(), parts);
  EXPECT_EQ(RigsAlive(), 2);
}

}  // namespace
