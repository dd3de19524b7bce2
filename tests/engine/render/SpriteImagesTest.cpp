#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "SameBlock.h"
#include "engine/render/Resample.h"
#include "engine/render/SpriteImages.h"
#include "engine/resources/Sprite.h"

using namespace engine;

namespace {

std::shared_ptr<Sprite> Checker(int size) {
  Bitmap b{size, size, std::vector<uint32_t>(static_cast<size_t>(size * size))};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      b.pixels[static_cast<size_t>(y * size + x)] = (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
  return std::make_shared<Sprite>("checker", std::move(b));
}

// Runs `frames` frames in which the sprite is shown at one size; returns the last source.
PixelSource Show(SpriteImages& images, const Sprite& sprite, double w, double h, int frames) {
  PixelSource source;
  for (int i = 0; i < frames; ++i) {
    images.BeginFrame();
    source = images.Get(sprite, w, h);
  }
  return source;
}

TEST(SpriteImages, ACopyAtTheShownSizeComesOnceTheSizeHolds) {
  for (bool worker : {false, true}) {
    SCOPED_TRACE(worker ? "on a worker" : "at once");
    SpriteImages images(worker);
    auto sprite = Checker(64);
    EXPECT_EQ(Show(images, *sprite, 40, 40, 1).width, 64) << "one frame at a size is not enough";
    PixelSource copy = Show(images, *sprite, 40, 40, 1);
    if (worker) {
      EXPECT_EQ(copy.width, 64) << "the sprite is drawn while the copy is made";
      images.WaitForCopies();
      copy = Show(images, *sprite, 40, 40, 1);
    }
    ASSERT_EQ(copy.width, 40);
    EXPECT_EQ(copy.height, 40);
    // An area average of a fine checker is an even grey.
    EXPECT_NEAR(static_cast<int>(copy.pixels[5 * 40 + 7] & 0xFF), 128, 2);
    EXPECT_EQ(images.copies(), 1u);
    // The same sprite shown at its own size, or turned (no size), uses the sprite itself.
    images.BeginFrame();
    EXPECT_EQ(images.Get(*sprite, 64, 64).width, 64);
    EXPECT_EQ(images.Get(*sprite).width, 64);
  }
}

TEST(SpriteImages, ASizeThatKeepsMovingGetsNoCopies) {
  // A fast tween, and a slow one that stays on one whole-pixel size for frames on end (both
  // above half the sprite's size, so no reduced copy either).
  for (double step : {1.0, 0.05}) {
    SpriteImages images;
    auto sprite = Checker(64);
    for (int i = 0; i < 30; ++i) {
      images.BeginFrame();
      EXPECT_EQ(images.Get(*sprite, 34.0 + i * step, 40.0).width, 64) << step;
    }
    EXPECT_EQ(images.copies(), 0u) << step;
  }
}

// Shown at half its size or less, a picture is read from one copy halved as often as it
// stays no smaller than shown, whether its size keeps moving or it is turned.
TEST(SpriteImages, APictureShownMuchSmallerIsReadFromOneReducedCopy) {
  for (bool worker : {false, true}) {
    SCOPED_TRACE(worker ? "on a worker" : "at once");
    SpriteImages images(worker);
    auto sprite = Checker(64);
    images.BeginFrame();
    PixelSource first = images.Get(*sprite, 20, 30);
    if (worker) {
      EXPECT_EQ(first.width, 64) << "the sprite is drawn while the copy is made";
      images.WaitForCopies();
    }
    for (int i = 1; i < 10; ++i) {
      images.BeginFrame();
      const PixelSource s = images.Get(*sprite, 20 + i * 0.7, 30 - i * 0.4);
      ASSERT_EQ(s.width, 32);
      EXPECT_EQ(s.height, 32);
      EXPECT_NEAR(static_cast<int>(s.pixels[3 * 32 + 5] & 0xFF), 128, 2) << "the checker averaged";
    }
    EXPECT_EQ(images.copies(), 1u);
    struct Case {
      double scale;
      int width;
    };
    for (const Case c : {Case{0.6, 64}, Case{0.5, 32}, Case{0.3, 32}, Case{0.2, 16}}) {
      images.BeginFrame();
      images.GetTurned(*sprite, c.scale);
      if (worker) images.WaitForCopies();
      images.BeginFrame();
      EXPECT_EQ(images.GetTurned(*sprite, c.scale).width, c.width) << c.scale;
    }
    EXPECT_EQ(images.copies(), 2u);
  }
}

TEST(SpriteImages, CopiesStayWithinTheirBytesAndGoWhenUnseenOrWithTheirSprite) {
  const size_t one = 40 * 40 * 4;
  SpriteImages images(false, one * 2 * 4 + one / 2);  // no single copy above a quarter of the bound
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (int i = 0; i < 4; ++i) {
    sprites.push_back(Checker(64));
    Show(images, *sprites.back(), 40, 40, 2);
  }
  EXPECT_EQ(images.copies(), 4u);
  // Past the bound the copies shown longest ago go first.
  SpriteImages small(false, one * 4 + one / 2);
  std::vector<std::shared_ptr<Sprite>> others;
  for (int i = 0; i < 6; ++i) {
    others.push_back(Checker(64));
    Show(small, *others.back(), 40, 40, 2);
  }
  small.BeginFrame();
  EXPECT_LE(small.copyBytes(), one * 4 + one / 2);
  EXPECT_EQ(small.copies(), 4u);
  EXPECT_EQ(small.Get(*others[5], 40, 40).width, 40);
  EXPECT_EQ(small.Get(*others[0], 40, 40).width, 64);

  sprites[0].reset();
  for (uint64_t i = 0; i <= SpriteImages::kIdleFrames + 60; ++i) {
    images.BeginFrame();
    if (i % 2 == 0) images.Get(*sprites[1], 40, 40);  // one copy keeps being shown
  }
  EXPECT_EQ(images.copies(), 1u);
  EXPECT_EQ(images.copyBytes(), one);
}

// Wave after wave of aliens in a window, the last wave's sprites gone or still alive but
// unseen: each wave's copies are cut from the one pool, in the room the last wave left, so
// the memory the copies cost does not follow how many there are.
TEST(SpriteImages, CopiesComeAndGoInsideOnePoolThatStaysPut) {
  const size_t one = 40 * 40 * 4;
  SpriteImages images(true, one * 4 + one / 2);
  const PixelPool& pool = images.pool();
  std::vector<std::shared_ptr<Sprite>> last;
  size_t touched = 0;
  for (int wave = 0; wave < 6; ++wave) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 4; ++i) sprites.push_back(Checker(64 + wave % 2));
    if (wave % 2 == 0) last.clear();  // else kept, as sprites still loaded for another screen
    int copied = 0;
    for (int frame = 0; frame < 3; ++frame) {
      images.BeginFrame();
      for (const auto& sprite : sprites) {
        const PixelSource source = images.Get(*sprite, 40, 40);
        if (source.width != 40 || frame < 2) continue;
        ++copied;
        EXPECT_GE(source.pixels, pool.begin());
        EXPECT_LE(source.pixels + 40 * 40, pool.end());
      }
      images.WaitForCopies();
    }
    EXPECT_EQ(copied, 4) << "wave " << wave;
    EXPECT_LE(images.copyBytes(), images.copyBytesBound());
    if (wave == 0) touched = images.copyBytesTouched();
    EXPECT_EQ(images.copyBytesTouched(), touched) << "wave " << wave << " took new memory";
    last.insert(last.end(), sprites.begin(), sprites.end());
  }
  EXPECT_EQ(touched, one * 4);
}

TEST(SpriteImages, KnowsOpaqueUniformAndClearPictures) {
  SpriteImages images;
  auto uniform = std::make_shared<Sprite>("white", Bitmap{4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu)});
  auto clear = std::make_shared<Sprite>("clear", Bitmap{4, 4, std::vector<uint32_t>(16, 0)});
  images.BeginFrame();
  const PixelSource u = images.Get(*uniform, 100, 100);
  EXPECT_TRUE(u.uniform);
  EXPECT_TRUE(u.opaque);
  EXPECT_EQ(u.width, 4) << "a single colour needs no copy at any size";
  const PixelSource c = images.Get(*clear);
  EXPECT_EQ(c.boxX0, c.boxX1);
  EXPECT_EQ(images.made(), 2);
}

TEST(Resample, AveragesWhenShrinkingAndInterpolatesWhenGrowing) {
  const std::vector<uint32_t> row = {0xFF000000u, 0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu};
  const auto half = Resample::Premultiplied(row.data(), 4, 1, 4, 2, 1);
  EXPECT_EQ(half, (std::vector<uint32_t>{0xFF000000u, 0xFFFFFFFFu}));
  const auto third = Resample::Premultiplied(row.data(), 4, 1, 4, 3, 1);
  EXPECT_NEAR(static_cast<int>(third[1] & 0xFF), 128, 1);
  const std::vector<uint32_t> two = {0xFF000000u, 0xFFFFFFFFu};
  const auto grown = Resample::Premultiplied(two.data(), 2, 1, 2, 4, 1);
  EXPECT_EQ(grown.front(), 0xFF000000u);
  EXPECT_EQ(grown.back(), 0xFFFFFFFFu);
  EXPECT_GT(grown[1] & 0xFF, 0u);
  EXPECT_LT(grown[1] & 0xFF, grown[2] & 0xFF);
  // Premultiplied colour never ends up above its alpha.
  const std::vector<uint32_t> edge = {0x00000000u, 0xFFFF8040u, 0x40402010u};
  for (uint32_t p : Resample::Premultiplied(edge.data(), 3, 1, 3, 7, 2)) {
    EXPECT_LE((p >> 16) & 0xFF, p >> 24);
  }
}

// A large reduction reads many rows for each one it writes: each output pixel must still be
// the mean of the block it covers, rows read from a picture whose pitch is not its width.
TEST(Resample, ALargeReductionAveragesEachBlockItCovers) {
  constexpr int kW = 40, kH = 60, kPitch = 43;
  std::vector<uint32_t> pic(static_cast<size_t>(kPitch * kH), 0xFFFFFFFFu);  // past the width: white
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) pic[static_cast<size_t>(y * kPitch + x)] = 0xFF000000u | (y * 4u) << 8 | x * 6u;
  }
  const auto small = Resample::Premultiplied(pic.data(), kW, kH, kPitch, 2, 3);  // blocks of 20 x 20
  ASSERT_EQ(small.size(), 6u);
  for (int by = 0; by < 3; ++by) {
    for (int bx = 0; bx < 2; ++bx) {
      const uint32_t p = small[static_cast<size_t>(by * 2 + bx)];
      EXPECT_NEAR(static_cast<double>((p >> 8) & 0xFF), 4 * (by * 20 + 9.5), 1) << bx << "," << by;
      EXPECT_NEAR(static_cast<double>(p & 0xFF), 6 * (bx * 20 + 9.5), 1) << bx << "," << by;
      EXPECT_EQ(p >> 24, 0xFFu);
    }
  }
}

// Clear texels are passed over: what they surround must come out exactly as it does from the
// same shape with no clear margin, and a lone texel must still reach every pixel its filter
// covers, wherever it sits in its row.
TEST(Resample, ClearTexelsChangeNothingAroundTheShape) {
  // Halving: a 4 x 4 shape with no clear texel, and the same shape at (4, 2) of a clear 12 x 8
  // picture with a pitch past its width; the 2 x 2 blocks line up.
  std::vector<uint32_t> shape(16), framed(static_cast<size_t>(13 * 8), 0);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const uint32_t p = 0x40000000u * static_cast<uint32_t>(1 + (x + y) % 3) + 0x00010203u * (x * 4u + y);
      shape[static_cast<size_t>(y * 4 + x)] = p;
      framed[static_cast<size_t>((y + 2) * 13 + x + 4)] = p;
    }
  }
  const auto alone = Resample::Premultiplied(shape.data(), 4, 4, 4, 2, 2);
  const auto inside = Resample::Premultiplied(framed.data(), 12, 8, 13, 6, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool onShape = x >= 2 && x < 4 && y >= 1 && y < 3;
      EXPECT_EQ(inside[static_cast<size_t>(y * 6 + x)], onShape ? alone[static_cast<size_t>((y - 1) * 2 + x - 2)] : 0u)
          << x << "," << y;
    }
  }
  // Growing four times: output i samples at i / 4 - 0.375 texels and is touched by texel c
  // when that lies within one texel of c (clamped to the ends).
  for (const int c : {0, 1, 4, 7}) {
    for (const int row : {0, 2}) {
      std::vector<uint32_t> pic(8 * 3, 0);
      pic[static_cast<size_t>(row * 8 + c)] = 0xFFFFFFFFu;
      const auto big = Resample::Premultiplied(pic.data(), 8, 3, 8, 32, 12);
      for (int i = 0; i < 32; ++i) {
        const double at = std::clamp(i / 4.0 - 0.375, 0.0, 7.0);
        const bool touched = std::abs(at - c) < 1;
        // Row `row` of the texels is the output row sampling nearest it.
        const int j = std::min(11, row * 4 + 1);
        EXPECT_EQ(big[static_cast<size_t>(j * 32 + i)] != 0, touched)
            << "texel " << c << " row " << row << " pixel " << i;
      }
    }
  }
}

// A sprite and its bitmap freed while the worker makes a copy of them, and another picture
// made at the very same addresses: what is drawn of it, and its own copy, are the new
// picture's, never the old one's copy.
TEST(SpriteImages, APictureMadeWhereAFreedOneWasShowsItselfNotTheOldCopy) {
  alignas(std::max_align_t) static std::byte spriteBlock[SameBlock<char>::kBytes], bitmapBlock[SameBlock<char>::kBytes];
  static bool spriteTaken = false, bitmapTaken = false;
  // The colour on the left half, black on the right (a single colour would get no copies).
  auto make = [](uint32_t colour) {
    Bitmap picture{64, 64, std::vector<uint32_t>(64 * 64, 0xFF000000u)};
    for (int y = 0; y < 64; ++y) std::fill_n(picture.pixels.begin() + y * 64, 32, colour);
    const std::shared_ptr<const Bitmap> bitmap =
        std::allocate_shared<const Bitmap>(SameBlock<Bitmap>(bitmapBlock, &bitmapTaken), std::move(picture));
    return std::allocate_shared<Sprite>(SameBlock<Sprite>(spriteBlock, &spriteTaken), "solid",
                                        Sprite::Source([bitmap] { return bitmap; }));
  };
  for (bool worker : {false, true}) {
    SCOPED_TRACE(worker ? "on a worker" : "at once");
    SpriteImages images(worker);
    auto red = make(0xFFFF0000u);
    const Sprite* address = red.get();
    const Bitmap* bitmapAddress = &red->bitmap();
    // Shown at one size two frames running: its copy is made (or on its way, and the worker
    // lets go of the old bitmap once it is made).
    Show(images, *red, 40, 40, 2);
    red.reset();
    images.WaitForCopies();
    auto blue = make(0xFF0000FFu);
    ASSERT_EQ(blue.get(), address);
    ASSERT_EQ(&blue->bitmap(), bitmapAddress);
    for (int frame = 0; frame < 4; ++frame) {
      const PixelSource shown = Show(images, *blue, 40, 40, 1);
      ASSERT_NE(shown.pixels, nullptr);
      EXPECT_EQ(shown.pixels[0], 0xFF0000FFu) << "frame " << frame;
      images.WaitForCopies();
    }
    EXPECT_EQ(Show(images, *blue, 40, 40, 1).width, 40) << "the new picture gets a copy of its own";
  }
}

}  // namespace
