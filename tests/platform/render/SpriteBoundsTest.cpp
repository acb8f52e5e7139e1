/*
 * Checks the world-space box a SpriteRenderer reports for what it would draw. One parameterised
 * test takes a table of placements, builds a 2 x 1 unit sprite with the given pivot, position,
 * turn, scale and flip, and compares bounds() with a rectangle worked out by hand. Two further
 * tests cover draw modes under a scaled parent and a renderer without a sprite. Rectangles start
 * at their lowest x and y, with y pointing up.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/SpriteRenderer.h"

namespace bb::test {
namespace {

// Turned boxes have irrational sides, so values are compared within 0.0001 rather than exactly.
// EXPECT instead of ASSERT reports every wrong value of a box at once.
void expectRect(const Rect& got, const Rect& want) {
  constexpr float kTolerance = 1e-4f;
  EXPECT_NEAR(got.x, want.x, kTolerance);
  EXPECT_NEAR(got.y, want.y, kTolerance);
  EXPECT_NEAR(got.w, want.w, kTolerance);
  EXPECT_NEAR(got.h, want.h, kTolerance);
}

struct BoundsCase {
  const char* what;
  Vec2 pivot;
  Vec3 position;
  float rotation;
  Vec3 scale;
  bool flipX;
  Rect expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BoundsCase; a failure then shows the label instead of raw bytes.
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.what; }

// A 128 x 64 px sprite at 64 px per unit is 2 x 1 units.
class SpriteBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(SpriteBounds, BoxAroundTheDrawnSprite) {
  const BoundsCase& c = GetParam();
  RenderFixture f;
  auto sprite = spriteOfSize(128, 64, {64, c.pivot, {}});
  GameObject& o = f.make("brick", c.position);
  o.transform().setEulerAngles({0, 0, c.rotation});
  o.transform().setLocalScale(c.scale);
  SpriteRenderer& r = o.addComponent<SpriteRenderer>();
  r.setSprite(sprite.get());
  r.setFlipX(c.flipX);
  RenderFixture::ready(o);
  expectRect(r.bounds(), c.expected);
}

// The table uses this as the full side of the box: 2 x cos 45 + 1 x sin 45 = 2.12, so the box runs
// from -1.06 to 1.06.
const float kDiag = 1.5f * std::sqrt(2.f);  // (2 + 1) / 2 * sqrt(2): half-extent of the 45-degree box
INSTANTIATE_TEST_SUITE_P(
    Placements, SpriteBounds,
    ::testing::Values(
        BoundsCase{"plain", {0.5f, 0.5f}, {3, 4, 0}, 0, {1, 1, 1}, false, {2, 3.5f, 2, 1}},
        BoundsCase{"quarter turn", {0.5f, 0.5f}, {0, 0, 0}, 90, {1, 1, 1}, false, {-0.5f, -1, 1, 2}},
        BoundsCase{"45 degrees", {0.5f, 0.5f}, {0, 0, 0}, 45, {1, 1, 1}, false, {-kDiag / 2, -kDiag / 2, kDiag, kDiag}},
        BoundsCase{"scaled", {0.5f, 0.5f}, {0, 0, 0}, 0, {3, 2, 1}, false, {-3, -1, 6, 2}},
        BoundsCase{"negative scale", {0.5f, 0.5f}, {0, 0, 0}, 0, {-1, 1, 1}, false, {-1, -0.5f, 2, 1}},
        BoundsCase{"scaled then turned", {0.5f, 0.5f}, {1, 1, 0}, 90, {2, 1, 1}, false, {0.5f, -1, 1, 4}},
        BoundsCase{"pivot lower-left", {0, 0}, {0, 0, 0}, 0, {1, 1, 1}, false, {0, 0, 2, 1}},
        BoundsCase{"pivot lower-left turned", {0, 0}, {0, 0, 0}, 90, {1, 1, 1}, false, {-1, 0, 1, 2}},
        BoundsCase{"flip mirrors about the pivot", {0, 0}, {0, 0, 0}, 0, {1, 1, 1}, true, {-2, 0, 2, 1}}),
    [](const auto& param) {
      // GoogleTest allows only letters, digits and underscores here, and names must differ within
      // the suite: "pivot lower-left" becomes pivot_lower_left.
      std::string name = param.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(SpriteBoundsModes, TiledAndSlicedUseTheirSizeAndFollowTheParent) {
  RenderFixture f;
  auto rail = spriteOfSize(40, 64);
  GameObject& parent = f.make("walls", {10, 0, 0});
  parent.transform().setLocalScale({2, 2, 1});
  GameObject& wall = f.make("left wall");
  wall.transform().setParent(&parent.transform());
  wall.transform().setLocalPosition({1, 0, 0});
  SpriteRenderer& r = wall.addComponent<SpriteRenderer>();
  r.setSprite(rail.get());
  r.setDrawMode(SpriteDrawMode::Tiled);
  r.setSize({0.625f, 20});
  RenderFixture::ready(wall);
  // Centre at 10 + 1 x 2 = 12; 0.625 x 20 units, doubled by the parent.
  expectRect(r.bounds(), {12 - 0.625f, -20, 1.25f, 40});

  r.setDrawMode(SpriteDrawMode::Simple);  // size is ignored: the sprite's own 0.625 x 1
  expectRect(r.bounds(), {12 - 0.625f, -1, 1.25f, 2});
}

TEST(SpriteBoundsModes, NothingToDrawIsAnEmptyBox) {
  RenderFixture f;
  GameObject& o = f.make("empty", {5, 5, 0});
  SpriteRenderer& r = o.addComponent<SpriteRenderer>();
  RenderFixture::ready(o);
  // The object stands at (5, 5), yet the default Rect is expected, not a zero-sized box at that
  // position.
  EXPECT_EQ(r.bounds(), Rect{});
}

}  // namespace
}  // namespace bb::test
