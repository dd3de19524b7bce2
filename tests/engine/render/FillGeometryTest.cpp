/*
 * Checks the triangles made for partly filled images, both radial sweeps and horizontal bars.
 * Sample points tell whether the right region is covered, while the total area catches gaps and
 * overlaps that the points would miss. Texture coordinates are compared with positions, because a
 * partial fill must crop the sprite and not squeeze it.
 */
#include <gtest/gtest.h>

#include "engine/render/FillGeometry.h"

using namespace engine;

namespace {

// Tests p against each triangle by the side of each edge it lies on. Mixed signs mean outside; a
// zero counts as inside, so points on an edge are covered and either winding works.
bool Covers(const std::vector<MeshVertex>& tris, Vector2 p) {
  auto cross = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  // Adding 2 to i, instead of subtracting it from the unsigned size, keeps an empty list from
  // wrapping around.
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vector2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

const Rect kSquare{-50, -50, 100, 100};

struct RadialCase {
  float amount;
  int origin;
  bool clockwise;
  std::vector<Vector2> inside, outside;
};

TEST(FillGeometry, RadialSweepsFromItsOriginInItsDirection) {
  // The amount is a share of a full turn around the centre. For 0.125 clockwise from the top the
  // sweep stops at 45 degrees: (10, 45) lies at about 13 degrees and is covered, (45, 10) at about
  // 77 is not. The sample points keep clear of the sweep's edges.
  const RadialCase cases[] = {
      {0.125f, ImageFill::kTop, true, {{10, 45}}, {{-10, 45}, {45, 10}}},
      {0.25f, ImageFill::kTop, true, {{10, 45}, {45, 10}}, {{-10, 45}, {45, -10}}},
      {0.25f, ImageFill::kTop, false, {{-10, 45}, {-45, 10}}, {{10, 45}, {-45, -10}}},
      {0.5f, ImageFill::kTop, true, {{10, 45}, {45, -45}, {10, -45}}, {{-10, -45}, {-10, 45}}},
      {0.75f, ImageFill::kTop, true, {{-45, -10}, {45, 45}}, {{-45, 10}}},
      {0.25f, ImageFill::kBottom, true, {{-10, -45}, {-45, -10}}, {{10, -45}}},
      {0.25f, ImageFill::kRadialRight, true, {{45, -10}, {10, -45}}, {{45, 10}}},
      {1.0f, ImageFill::kTop, true, {{-49, 49}, {49, -49}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.amount << " origin " << c.origin << " cw " << c.clockwise);
    auto tris = FillGeometry::Radial360(kSquare, c.amount, c.origin, c.clockwise);
    // On a square every eighth of a turn covers an eighth of the area.
    EXPECT_NEAR(FillGeometry::Area(tris), c.amount * 10000, 1.0f);
    for (Vector2 p : c.inside) EXPECT_TRUE(Covers(tris, p)) << p.x << "," << p.y;
    for (Vector2 p : c.outside) EXPECT_FALSE(Covers(tris, p)) << p.x << "," << p.y;
    for (const auto& v : tris) {
      EXPECT_NEAR(v.uv.x, (v.position.x + 50) / 100, 1e-4f);
      // Positions grow upwards while v grows downwards, so the top edge y = 50 has v = 0.
      EXPECT_NEAR(v.uv.y, 1 - (v.position.y + 50) / 100, 1e-4f);
    }
  }
  EXPECT_TRUE(FillGeometry::Radial360(kSquare, 0, ImageFill::kTop, true).empty());
}

TEST(FillGeometry, RadialOnAWideRectPassesItsCorners) {
  const Rect wide{0, 0, 400, 100};
  // A quarter turn ends pointing right, at the middle of the right edge.
  auto tris = FillGeometry::Radial360(wide, 0.25f, ImageFill::kTop, true);
  // Both points near the right edge need a vertex at the corner (400, 100). A straight cut from
  // (200, 100) to (400, 50) passes y = 51.25 at x = 395 and would lose them.
  EXPECT_TRUE(Covers(tris, {395, 95}));
  EXPECT_TRUE(Covers(tris, {395, 55}));
  EXPECT_FALSE(Covers(tris, {395, 45}));
  EXPECT_FALSE(Covers(tris, {150, 95}));
}

struct HorizontalCase {
  float amount;
  int origin;
  float x0, x1;  // covered span
  float u0, u1;  // sprite columns shown
};

TEST(FillGeometry, HorizontalShowsTheSpriteColumnsItCovers) {
  const Rect bar{100, 0, 200, 20};
  // The bar is 200 wide, so 0.3 covers 60 units: 100..160 from the left, or 240..300 from the
  // right with the last 0.3 of the sprite. An amount of 1.5 is held to 1.
  const HorizontalCase cases[] = {
      {0.3f, ImageFill::kLeft, 100, 160, 0, 0.3f},
      {0.3f, ImageFill::kRight, 240, 300, 0.7f, 1},
      {1.0f, ImageFill::kLeft, 100, 300, 0, 1},
      {1.5f, ImageFill::kRight, 100, 300, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.amount << " origin " << c.origin);
    ImageFill fill{ImageType::Filled, FillMethod::Horizontal, c.origin, true, c.amount};
    auto tris = FillGeometry::Build(bar, fill);
    // One quad as two triangles of three separate vertices.
    ASSERT_EQ(tris.size(), 6u);
    float minX = 1e9f, maxX = -1e9f, minU = 1e9f, maxU = -1e9f;
    for (const auto& v : tris) {
      minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
      minU = std::min(minU, v.uv.x), maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_NEAR(minX, c.x0, 1e-3f);
    EXPECT_NEAR(maxX, c.x1, 1e-3f);
    EXPECT_NEAR(minU, c.u0, 1e-4f);
    EXPECT_NEAR(maxU, c.u1, 1e-4f);
    EXPECT_NEAR(FillGeometry::Area(tris), (c.x1 - c.x0) * 20, 1e-2f);
  }
  EXPECT_TRUE(FillGeometry::Build(bar, {ImageType::Filled, FillMethod::Horizontal, 0, true, 0}).empty());
  // A Simple image ignores the amount, so even 0 gives the whole bar of 200 * 20 = 4000.
  EXPECT_NEAR(FillGeometry::Area(FillGeometry::Build(bar, {ImageType::Simple, FillMethod::Horizontal, 0, true, 0})),
              4000, 1e-2f);
}

}  // namespace
