#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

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
      const AlienRig& rig = AlienArt::Rig(g, l);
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
    const AlienRig& first = AlienArt::Rig(g, 1);
    const AlienRig& last = AlienArt::Rig(g, 15);
    EXPECT_GT(last.parts.size(), first.parts.size() + 4);
    EXPECT_GT(Count(last, PartKind::Extra), Count(first, PartKind::Extra));
    for (int l = 1; l <= AlienArt::kLevels; ++l) {
      EXPECT_EQ(AlienArt::Rig(g, l).Find("crown") != nullptr, l >= 13) << "level " << l;
    }
    // Within a family the detail never falls back by much from one level to the next.
    for (int l = 2; l <= AlienArt::kLevels; ++l) {
      const size_t limbs = AlienArt::Rig(g, l).parts.size() - Count(AlienArt::Rig(g, l), PartKind::Eye);
      const size_t below = AlienArt::Rig(g, l - 1).parts.size() - Count(AlienArt::Rig(g, l - 1), PartKind::Eye);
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
  const AlienRig& rig = AlienArt::Rig(2, 10);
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

}  // namespace
