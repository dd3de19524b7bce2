#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/PixelCompositor.h"
#include "engine/render/PixelRows.h"

using namespace engine;

namespace {

// A small xRGB frame with a premultiplied picture to draw into it.
class PixelCompositorTest : public ::testing::Test {
 protected:
  static constexpr int kW = 16, kH = 12;
  void SetUp() override {
    frame.assign(kW * kH, 0xFF000000u);
    compositor.SetTarget({frame.data(), kW, kH, kW});
  }
  uint32_t At(int x, int y) const { return frame[static_cast<size_t>(y * kW + x)] & 0xFFFFFFu; }
  // A rectangle of the frame, axis-aligned.
  static std::vector<PixelPoint> Box(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
  }
  // Sends the box (x0, y0)-(x0 + sw * scale, y0 + sh * scale) onto a sw x sh picture.
  static PixelAffine Map(double x0, double y0, double scale) {
    return {1 / scale, 0, 0, 1 / scale, -x0 / scale, -y0 / scale};
  }

  std::vector<uint32_t> frame;
  PixelCompositor compositor;
};

std::vector<uint32_t> Gradient(int w, int h) {
  std::vector<uint32_t> p(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p[static_cast<size_t>(y * w + x)] = 0xFF000000u | (x * 40u << 16) | (y * 40u << 8) | 7u;
  return p;
}

TEST_F(PixelCompositorTest, APictureAtItsOwnSizeIsCopiedTexelForTexelAtRoundedPlaces) {
  const auto pic = Gradient(4, 3);
  PixelSource src{pic.data(), 4, 3, 4, true};
  struct Case {
    double x, y;
    bool mirrored;
    bool snapped;  // corners already on whole pixels, the map still from the exact place
  };
  for (const Case c : {Case{2, 1, false, false}, Case{2.4, 1.3, false, false}, Case{5.6, 6.5, false, false},
                       Case{3, 2, true, false}, Case{2.6, 1.6, false, true}, Case{2.6, 1.6, true, true}}) {
    SetUp();
    const int left = static_cast<int>(std::lround(c.x)), top = static_cast<int>(std::lround(c.y));
    auto box = c.snapped ? Box(left, top, left + 4, top + 3) : Box(c.x, c.y, c.x + 4, c.y + 3);
    PixelAffine map = Map(c.x, c.y, 1);
    if (c.mirrored) map = {-1, 0, 0, 1, c.x + 4, -c.y};
    compositor.FillPolygon(box.data(), 4, &src, map, {});
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        const int u = c.mirrored ? 3 - x : x;
        EXPECT_EQ(At(left + x, top + y), pic[static_cast<size_t>(y * 4 + u)] & 0xFFFFFFu) << c.x << "," << c.y;
      }
    }
    EXPECT_EQ(At(left - 1, top), 0u);
    EXPECT_EQ(At(left + 4, top), 0u);
  }
}

TEST_F(PixelCompositorTest, BlendsTintsAndFadesLikeSdl) {
  // Half-transparent red (premultiplied) over white: SDL gives 0xFF7F7F.
  struct Case {
    uint32_t texel;
    PixelTint tint;
    uint32_t under, expected;
  };
  const Case cases[] = {
      {0x80800000u, {}, 0xFFFFFF, 0xFF7F7F},
      {0xFFFFFFFFu, {1, 0, 0, 1}, 0x000000, 0xFF0000},     // white tinted red
      {0xFFFFFFFFu, {1, 1, 1, 0.5f}, 0x000000, 0x808080},  // a fade
      {0xFF00FF00u, {1, 1, 1, 0}, 0x123456, 0x123456},     // fully faded: nothing
  };
  for (const Case& c : cases) {
    SetUp();
    for (auto& p : frame) p = 0xFF000000u | c.under;
    const std::vector<uint32_t> pic(4, c.texel);
    PixelSource src{pic.data(), 2, 2, 2, (c.texel >> 24) == 255};
    auto box = Box(4, 4, 6, 6);
    compositor.FillPolygon(box.data(), 4, &src, Map(4, 4, 1), c.tint);
    const uint32_t got = At(5, 5);
    for (int shift : {0, 8, 16}) {
      EXPECT_NEAR(static_cast<int>((got >> shift) & 255), static_cast<int>((c.expected >> shift) & 255), 1)
          << std::hex << c.texel << " -> " << got;
    }
  }
}

TEST_F(PixelCompositorTest, PolygonsSharingAnEdgeCoverEachPixelOnce) {
  // Two triangles of a quad, and a turned quad cut into two: a doubled pixel would be darker.
  // One colour over rows of every length, with each set of row kernels.
  const PixelPoint a{1.3, 1.2}, b{13.7, 2.1}, c{12.2, 10.9}, d{2.1, 9.4};
  const PixelPoint first[3] = {a, b, c}, second[3] = {a, c, d};
  const PixelAffine none;
  for (const PixelRows* rows : PixelRows::Available()) {
    SetUp();
    compositor.SetRows(*rows);
    compositor.FillPolygon(first, 3, nullptr, none, {1, 1, 1, 0.5f});
    compositor.FillPolygon(second, 3, nullptr, none, {1, 1, 1, 0.5f});
    int covered = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const uint32_t p = At(x, y);
        EXPECT_TRUE(p == 0 || p == 0x808080) << rows->name << " " << x << "," << y << " " << std::hex << p;
        covered += p != 0;
      }
    }
    EXPECT_GT(covered, 80) << rows->name;
  }
}

TEST_F(PixelCompositorTest, KeepsToTheClip) {
  compositor.SetClip(3, 2, 7, 5);
  auto box = Box(0, 0, kW, kH);
  compositor.FillPolygon(box.data(), 4, nullptr, {}, {0, 0, 1, 1});
  EXPECT_EQ(At(3, 2), 0x0000FFu);
  EXPECT_EQ(At(6, 4), 0x0000FFu);
  EXPECT_EQ(At(7, 4), 0u);
  EXPECT_EQ(At(6, 5), 0u);
  EXPECT_EQ(At(2, 2), 0u);
}

TEST_F(PixelCompositorTest, ScalingFiltersBetweenTexels) {
  // Black and white halves, twice the size: the pixels at the seam are grey, the rest pure.
  const std::vector<uint32_t> pic = {0xFF000000u, 0xFFFFFFFFu};
  PixelSource src{pic.data(), 2, 1, 2, true};
  auto box = Box(0, 0, 8, 4);
  compositor.FillPolygon(box.data(), 4, &src, Map(0, 0, 4), {});
  EXPECT_EQ(At(0, 1), 0x000000u);
  EXPECT_EQ(At(7, 1), 0xFFFFFFu);
  const uint32_t seam = At(4, 1) & 0xFF;
  EXPECT_GT(seam, 60u);
  EXPECT_LT(seam, 200u);
  EXPECT_LE(At(3, 1) & 0xFF, seam);
}

// Skipping clear texels is only a shortcut: the survey must not change a single pixel.
TEST_F(PixelCompositorTest, SkippingClearTexelsChangesNothing) {
  std::vector<uint32_t> pic(9 * 7, 0);
  for (int y = 2; y < 5; ++y)
    for (int x = 1; x < 7; ++x) pic[static_cast<size_t>(y * 9 + x)] = x % 2 ? 0xFFC04020u : 0x80402010u;
  const double angle = 0.4, scale = 1.3;
  const PixelAffine toScreen{
      scale * std::cos(angle), scale * std::sin(angle), -scale * std::sin(angle), scale * std::cos(angle), 7, 1};
  std::vector<PixelPoint> quad;
  for (PixelPoint p : {PixelPoint{0, 0}, PixelPoint{0, 7}, PixelPoint{9, 7}, PixelPoint{9, 0}}) {
    quad.push_back(toScreen.Apply(p));
  }
  const PixelAffine toTexel = toScreen.Inverse();
  for (bool turned : {true, false}) {
    const PixelAffine map = turned ? toTexel : Map(1.5, 2.25, 1.4);
    const auto straight = Box(1.5, 2.25, 1.5 + 9 * 1.4, 2.25 + 7 * 1.4);
    const PixelPoint* shape = turned ? quad.data() : straight.data();
    PixelSource plain{pic.data(), 9, 7, 9, false};
    SetUp();
    compositor.FillPolygon(shape, 4, &plain, map, {});
    const std::vector<uint32_t> expected = frame;
    PixelSource surveyed = plain;
    std::vector<uint16_t> spans;
    surveyed.Survey(spans);
    EXPECT_EQ(surveyed.boxX0, 1);
    EXPECT_EQ(surveyed.boxY1, 5);
    SetUp();
    compositor.FillPolygon(shape, 4, &surveyed, map, {});
    EXPECT_EQ(frame, expected) << (turned ? "turned" : "scaled");
  }
}

// A row is blended several texels at a time; the result must be the one each texel gives
// drawn on its own, tinted or not, mirrored or not, clear texels among them, with every set of
// row kernels this CPU runs and rows long and short (the ends are drawn apart from the rest).
TEST_F(PixelCompositorTest, ARowBlendedTogetherEqualsItsTexelsBlendedOneByOne) {
  const std::vector<uint32_t> texels = {0x80800000u, 0u, 0xFF20C040u, 0x40102030u, 0u,          0u,          0u,
                                        0u,          0u, 0xC0A0B0C0u, 0x01010101u, 0xFFFFFFFFu, 0xFF000000u, 0u,
                                        0x10101010u, 0u, 0x80808080u, 0xFFFFFFFFu, 0x7F00007Fu};
  auto background = [this] {
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x0B1D37u & 0xFFFFFFu);
  };
  for (const int n : {1, 3, 4, 7, 8, 9, 11, 14}) {
    // Taken from the middle of the texels, so that a kernel reading past either end of its
    // row would pick up texels that are not clear.
    const uint32_t* pic = texels.data() + 2;
    for (const PixelTint tint : {PixelTint{}, PixelTint{1, 0.5f, 0.25f, 0.6f}}) {
      for (bool mirrored : {false, true}) {
        SetUp();
        background();
        compositor.SetRows(PixelRows::Portable());
        for (int k = 0; k < n; ++k) {
          const int u = mirrored ? n - 1 - k : k;
          PixelSource one{pic + u, 1, 1, n, false};
          auto cell = Box(1 + k, 3, 2 + k, 4);
          compositor.FillPolygon(cell.data(), 4, &one, Map(1 + k, 3, 1), tint);
        }
        const std::vector<uint32_t> oneByOne = frame;
        for (const PixelRows* rows : PixelRows::Available()) {
          SetUp();
          background();
          compositor.SetRows(*rows);
          PixelSource row{pic, n, 1, n, false};
          auto box = Box(1, 3, 1 + n, 4);
          const PixelAffine map = mirrored ? PixelAffine{-1, 0, 0, 1, 1.0 + n, -3} : Map(1, 3, 1);
          compositor.FillPolygon(box.data(), 4, &row, map, tint);
          EXPECT_EQ(frame, oneByOne) << rows->name << ": " << n << " texels, mirrored " << mirrored << ", tint alpha "
                                     << tint.a;
        }
      }
    }
  }
}

// Turned and scaled rows are sampled several pixels at a time; each pixel must come out as
// it does drawn on its own. The maps step by whole 1/65536ths of a texel, so a row's stepping
// and a lone pixel's start name the same texels; pixels beyond the picture take its edge.
TEST_F(PixelCompositorTest, ARowSampledTogetherEqualsItsPixelsSampledOneByOne) {
  std::vector<uint32_t> mixed(7 * 5), solid(7 * 5);
  const uint32_t kinds[] = {0u, 0xFF20C040u, 0x80402010u, 0xFFFFFFFFu, 0x40102030u, 0u, 0xC0A0B0C0u, 0xFF102030u};
  for (size_t i = 0; i < mixed.size(); ++i) {
    mixed[i] = kinds[(i * 5 + i / 7) % 8];
    solid[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x0A1B2Cu & 0xFFFFFFu);
  }
  const PixelAffine maps[] = {
      {0.75, 0.5, -0.25, 0.875, -1.5, -2.25},  // turned
      {-0.5, 0.25, 0.375, 0.625, 6, -1},       // turned and mirrored
      {1.25, 0, 0, 1.25, -2, -1.5},            // shrunk
      {0.375, 0, 0, 0.5, -0.5, -0.25},         // grown
      {-0.625, 0, 0, 0.75, 8.5, -1},           // grown and mirrored
  };
  auto background = [this] {
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x0B1D37u & 0xFFFFFFu);
  };
  for (const std::vector<uint32_t>* pic : {&mixed, &solid}) {
    const PixelSource src{pic->data(), 7, 5, 7, pic == &solid};
    for (const PixelAffine& map : maps) {
      for (const PixelTint tint : {PixelTint{}, PixelTint{1, 0.5f, 0.25f, 0.6f}, PixelTint{0.5f, 1, 1, 1}}) {
        SetUp();
        background();
        compositor.SetRows(PixelRows::Portable());
        for (int y = 1; y < 11; ++y) {
          for (int x = 1; x < 15; ++x) {
            auto cell = Box(x, y, x + 1, y + 1);
            compositor.FillPolygon(cell.data(), 4, &src, map, tint);
          }
        }
        const std::vector<uint32_t> oneByOne = frame;
        for (const PixelRows* rows : PixelRows::Available()) {
          // Rows of 14 pixels and, cut by the slanted left edge, of every length from 1 up.
          for (bool slanted : {false, true}) {
            SetUp();
            background();
            compositor.SetRows(*rows);
            std::vector<uint32_t> expected = oneByOne;
            auto box = Box(1, 1, 15, 11);
            if (slanted) {
              box[0] = {14,
                        1};  // the top-left corner moved right: a pixel is kept when its centre is right of the edge
              for (int y = 1; y < 11; ++y) {
                for (int x = 1; x < 15; ++x) {
                  const double edge = 14 - (y + 0.5 - 1) * 1.3;
                  if (x + 0.5 < edge)
                    expected[static_cast<size_t>(y * kW + x)] = frame[static_cast<size_t>(y * kW + x)];
                }
              }
            }
            compositor.FillPolygon(box.data(), 4, &src, map, tint);
            EXPECT_EQ(frame, expected) << rows->name << " map " << map.a << "," << map.b << " opaque " << src.opaque
                                       << " tint " << tint.r << "," << tint.a << " slanted " << slanted;
          }
        }
      }
    }
  }
}

}  // namespace
