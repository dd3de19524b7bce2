#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SameBlock.h"
#include "engine/render/GeometryPainter.h"
#include "engine/resources/Sprite.h"

using namespace engine;

namespace {

// The accelerated path draws through SDL's render API only, so SDL's software renderer on
// a surface stands in for a GPU here.
class GeometryPainterTest : public ::testing::Test {
 protected:
  static constexpr int kW = 64, kH = 48;
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    painter = std::make_unique<GeometryPainter>(renderer);
  }
  void TearDown() override {
    painter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  uint32_t At(int x, int y) const {
    SDL_RenderFlush(renderer);
    return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
  }
  // A sprite of size pixels, drawn at its size with its bottom-left corner at (x, y) (y up).
  static PaintItem Item(const Sprite* sprite, float x, float y, float size) {
    PaintItem item;
    item.sprite = sprite;
    item.world = {1, 0, 0, 1, x, y};
    item.rect = {0, 0, size, size};
    return item;
  }
  static std::shared_ptr<Sprite> Solid(uint32_t premultiplied, int size = 8, bool transient = false) {
    auto s = std::make_shared<Sprite>("solid", Bitmap{size, size, std::vector<uint32_t>(size * size, premultiplied)});
    s->SetTransient(transient);
    return s;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<GeometryPainter> painter;
};

TEST_F(GeometryPainterTest, PicturesOfOneAtlasPageGoAsOneBatch) {
  auto red = Solid(0xFFFF0000u), green = Solid(0xFF00FF00u), blue = Solid(0xFF0000FFu);
  painter->Begin(Color::black(), kW, kH);
  painter->Paint(Item(red.get(), 2, 2, 8));
  painter->Paint(Item(green.get(), 12, 2, 8));
  painter->Paint(Item(blue.get(), 22, 2, 8));
  painter->End();
  EXPECT_EQ(painter->batches(), 1);
  EXPECT_EQ(painter->atlasPages(), 1u);
  EXPECT_EQ(painter->texturesMade(), 3);
  EXPECT_EQ(At(5, kH - 5), 0xFF0000u);
  EXPECT_EQ(At(15, kH - 5), 0x00FF00u);
  EXPECT_EQ(At(25, kH - 5), 0x0000FFu);
  EXPECT_EQ(At(35, kH - 5), 0x000000u);

  // The next frame uploads nothing.
  painter->Begin(Color::black(), kW, kH);
  painter->Paint(Item(green.get(), 2, 2, 8));
  painter->End();
  EXPECT_EQ(painter->texturesMade(), 0);
}

TEST_F(GeometryPainterTest, ATextAClipOrAPlainColourStartsANewBatch) {
  auto art = Solid(0xFFFF0000u), text = Solid(0xFFFFFFFFu, 8, true);
  painter->Begin(Color::black(), kW, kH);
  painter->Paint(Item(art.get(), 2, 2, 8));
  painter->Paint(Item(text.get(), 12, 2, 8));  // texts keep textures of their own
  PaintItem clipped = Item(art.get(), 22, 2, 8);
  clipped.clipped = true;
  clipped.clip = {22, 2, 4, 8};  // the left half only
  painter->Paint(clipped);
  PaintItem plain = Item(nullptr, 32, 2, 8);
  plain.color = {0, 0, 1, 1};
  painter->Paint(plain);
  painter->End();
  EXPECT_EQ(painter->batches(), 4);
  EXPECT_EQ(painter->atlasPages(), 1u);
  EXPECT_EQ(At(15, kH - 5), 0xFFFFFFu);
  EXPECT_EQ(At(23, kH - 5), 0xFF0000u);
  EXPECT_EQ(At(28, kH - 5), 0x000000u) << "outside the clip";
  EXPECT_EQ(At(35, kH - 5), 0x0000FFu);
}

TEST_F(GeometryPainterTest, FilteringChangesOnlyBetweenPicturesAtTheirSizeAndScaledOnes) {
  // Four pictures of one page: at their size, at their size, twice their size, at their size.
  auto red = Solid(0xFFFF0000u, 4), green = Solid(0xFF00FF00u, 4);
  painter->Begin(Color::black(), kW, kH);
  painter->Paint(Item(red.get(), 0, 0, 4));
  painter->Paint(Item(green.get(), 6.3f, 0, 4.4f));  // within half a pixel of its size
  painter->Paint(Item(red.get(), 12, 0, 8));
  painter->Paint(Item(green.get(), 22, 0, 4));
  painter->End();
  EXPECT_EQ(painter->batches(), 3);
  EXPECT_EQ(painter->filterChanges(), 3);  // nearest, filtered, nearest again
  EXPECT_EQ(painter->atlasPages(), 1u);

  // A frame drawn all at their size keeps the nearest filtering it ended with.
  painter->Begin(Color::black(), kW, kH);
  painter->Paint(Item(red.get(), 0, 0, 4));
  painter->Paint(Item(green.get(), 22, 0, 4));
  painter->End();
  EXPECT_EQ(painter->batches(), 1);
  EXPECT_EQ(painter->filterChanges(), 0);
}

TEST_F(GeometryPainterTest, APictureAtItsSizeKeepsItsPlaceMirroredOrNot) {
  // Left half red, right half green, placed off the pixel grid.
  std::vector<uint32_t> pixels(8 * 8);
  for (int i = 0; i < 64; ++i) pixels[i] = (i % 8) < 4 ? 0xFFFF0000u : 0xFF00FF00u;
  auto halves = std::make_shared<Sprite>("halves", Bitmap{8, 8, pixels});
  painter->Begin(Color::black(), kW, kH);
  painter->Paint(Item(halves.get(), 2.3f, 2.3f, 8));
  PaintItem mirrored = Item(halves.get(), 0, 2.3f, 8);
  mirrored.world = {-1, 0, 0, 1, 30.3f, 2.3f};  // spans 22.3 to 30.3, right half on the left
  painter->Paint(mirrored);
  painter->End();
  // Texel edges fall on pixel edges, where the stand-in renderer may sample either side.
  for (int x : {1, 10, 21, 30}) EXPECT_EQ(At(x, kH - 6), 0x000000u) << x;
  for (int x : {2, 3, 4, 27, 28, 29}) EXPECT_EQ(At(x, kH - 6), 0xFF0000u) << x;
  for (int x : {7, 8, 9, 22, 23, 24}) EXPECT_EQ(At(x, kH - 6), 0x00FF00u) << x;
}

TEST_F(GeometryPainterTest, AScaledPictureThatHoldsItsSizeIsCopiedAtThatSizeOnce) {
  // Left half red, right half green, four texels square, shown twice its size.
  std::vector<uint32_t> pixels(4 * 4);
  for (int i = 0; i < 16; ++i) pixels[i] = (i % 4) < 2 ? 0xFFFF0000u : 0xFF00FF00u;
  auto halves = std::make_shared<Sprite>("halves", Bitmap{4, 4, pixels});
  auto growing = Solid(0xFF0000FFu, 4);
  std::vector<int> copies;
  for (int frame = 0; frame < GeometryPainter::kSteadyFrames + 8; ++frame) {
    painter->Begin(Color::black(), kW, kH);
    painter->Paint(Item(halves.get(), 0, 0, 8));
    painter->Paint(Item(growing.get(), 30, 0, 8.0f + static_cast<float>(frame % 2)));  // never holds
    painter->Paint(Item(halves.get(), 40, 0, 12));  // the same picture at another size at once
    painter->End();
    copies.push_back(painter->shownCopiesMade());
  }
  std::vector<int> expected(copies.size(), 0);
  expected[GeometryPainter::kSteadyFrames - 1] = 1;
  EXPECT_EQ(copies, expected);
  for (int x : {0, 1}) EXPECT_EQ(At(x, kH - 4), 0xFF0000u) << x;
  for (int x : {6, 7}) EXPECT_EQ(At(x, kH - 4), 0x00FF00u) << x;
  EXPECT_EQ(At(8, kH - 4), 0x000000u);
  EXPECT_EQ(At(32, kH - 4), 0x0000FFu);
}

TEST_F(GeometryPainterTest, MoreCopiesThanThePageHoldsDoNotChurn) {
  // Five pictures shown at 500 x 500: four fit in a page of copies, the fifth empties it.
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (int i = 0; i < 5; ++i) sprites.push_back(Solid(0xFF000000u | static_cast<uint32_t>(i + 1), 4));
  std::vector<int> copies;
  for (int frame = 0; frame < 40; ++frame) {
    painter->Begin(Color::black(), kW, kH);
    for (const auto& sprite : sprites) painter->Paint(Item(sprite.get(), 0, 0, 500));
    painter->End();
    copies.push_back(painter->shownCopiesMade());
  }
  EXPECT_EQ(copies[GeometryPainter::kSteadyFrames - 1], GeometryPainter::kShownPerFrame);
  int late = 0;
  for (size_t frame = 15; frame < copies.size(); ++frame) late += copies[frame];
  EXPECT_EQ(late, 0) << "a full page is not emptied again and again";
}

TEST_F(GeometryPainterTest, EdgesOfAnAtlasPictureDoNotBleedIntoEachOther) {
  // Scaled up four times, each picture's rim still shows its own colour, not its neighbour's.
  auto red = Solid(0xFFFF0000u, 4), green = Solid(0xFF00FF00u, 4);
  painter->Begin(Color::black(), kW, kH);
  painter->Paint(Item(red.get(), 0, 0, 16));
  painter->Paint(Item(green.get(), 20, 0, 16));
  painter->End();
  for (int x : {0, 8, 15}) EXPECT_EQ(At(x, kH - 1), 0xFF0000u) << x;
  for (int x : {20, 27, 35}) EXPECT_EQ(At(x, kH - 8), 0x00FF00u) << x;
}

// Hands out one block over and over, so that what is freed and made again lands at the
// very same address.

// A sprite let go gives its atlas room to the next picture of its size: the room is used
// again (the pages do not grow as art comes and goes) and shows the new picture, though
// sprite and bitmap are at the addresses of the old ones; the pictures beside it stay.
TEST_F(GeometryPainterTest, ARoomLetGoShowsThePictureMadeAfterItAtTheSameAddress) {
  alignas(std::max_align_t) static std::byte spriteBlock[SameBlock<char>::kBytes], bitmapBlock[SameBlock<char>::kBytes];
  static bool spriteTaken = false, bitmapTaken = false;
  // Big enough that a page holds a hundred of them.
  constexpr int kSize = 200;
  auto make = [](uint32_t colour) {
    const std::shared_ptr<const Bitmap> bitmap =
        std::allocate_shared<const Bitmap>(SameBlock<Bitmap>(bitmapBlock, &bitmapTaken),
                                           Bitmap{kSize, kSize, std::vector<uint32_t>(kSize * kSize, colour)});
    return std::allocate_shared<Sprite>(SameBlock<Sprite>(spriteBlock, &spriteTaken), "solid",
                                        Sprite::Source([bitmap] { return bitmap; }));
  };
  auto green = Solid(0xFF00FF00u);
  const uint32_t colours[] = {0xFFFF0000u, 0xFF0000FFu, 0xFFFFFF00u};
  const Sprite* first = nullptr;
  const Bitmap* firstBitmap = nullptr;
  for (int round = 0; round < 150; ++round) {
    const uint32_t colour = colours[round % 3];
    auto sprite = make(colour);
    if (!first) first = sprite.get(), firstBitmap = &sprite->bitmap();
    ASSERT_EQ(sprite.get(), first);
    ASSERT_EQ(&sprite->bitmap(), firstBitmap);
    painter->Begin(Color::black(), kW, kH);
    painter->Paint(Item(sprite.get(), 2, 2, 8));
    painter->Paint(Item(green.get(), 12, 2, 8));
    painter->End();
    ASSERT_EQ(At(5, kH - 5), colour & 0xFFFFFFu) << "round " << round;
    ASSERT_EQ(At(15, kH - 5), 0x00FF00u) << "round " << round;
  }
  EXPECT_EQ(painter->atlasPages(), 1u);
}

}  // namespace
