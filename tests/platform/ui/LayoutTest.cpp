/*
 * Checks the layout arithmetic from canvas scale through anchors, pivots and parent scale down to
 * screen pixels. Canvas units have their origin at the lower left with y upwards, while screen
 * pixels run down from the top, so several checks compare both. Expected values are worked out
 * from canvas size and scale factor, and the later tests change a tree and read the rectangles
 * again without asking for a new layout.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"

namespace bb::test {
namespace {

// Compares with a small tolerance, as scale factors such as the square root of 4/3 make exact
// float equality unreliable.
void expectRect(Rect actual, Rect expected, const std::string& what) {
  constexpr float kTol = 1e-3f;
  EXPECT_NEAR(actual.x, expected.x, kTol) << what;
  EXPECT_NEAR(actual.y, expected.y, kTol) << what;
  EXPECT_NEAR(actual.w, expected.w, kTol) << what;
  EXPECT_NEAR(actual.h, expected.h, kTol) << what;
}

// With reference 1280x720, match 0 uses the width ratio, 1 the height ratio and 0.5 their
// geometric mean. For 2560x720 the ratios are 2 and 1, giving 1.414, where a plain average would
// give 1.5.
TEST(CanvasScale, MatchesWidthHeightOrBlendInLogSpace) {
  struct Case {
    Screen screen;
    float match;
    float expected;
  };
  const Case cases[] = {
      {{1280, 1024}, 0, 1},
      {{1280, 1024}, 1, 1024.f / 720},
      {{1280, 1024}, 0.5f, std::sqrt(1024.f / 720)},
      {{2560, 720}, 0.5f, std::sqrt(2.f)},
      {{640, 720}, 0.5f, std::sqrt(0.5f)},
      {{1920, 1080}, 0.3f, 1.5f},  // same aspect as the reference: the match does not matter
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(canvasScaleFactor(c.screen, {1280, 720}, c.match), c.expected, 1e-4)
        << c.screen.width << "x" << c.screen.height << " match " << c.match;
  }
  // A screen without size yields 1 and not 0, so dividing by the factor stays defined.
  EXPECT_EQ(canvasScaleFactor({0, 0}, {1280, 720}, 0.5f), 1);  // a minimised window

  UiFixture f({1280, 1024});
  GameObject& root = f.canvas("C");
  root.getComponent<Canvas>()->setMatchWidthOrHeight(0);
  f.done(root);
  expectRect(f.rect(root).canvasRect(), {0, 0, 1280, 1024}, "root covers the canvas");
  root.getComponent<Canvas>()->setMatchWidthOrHeight(1);
  // The factor is now 1024 / 720 = 1.422, so the canvas is 1280 / 1.422 = 900 units wide and 720
  // high.
  EXPECT_NEAR(f.rect(root).canvasRect().w, 1280 / (1024.f / 720), 1e-2);
  EXPECT_NEAR(f.rect(root).canvasRect().h, 720, 1e-3);
}

TEST(RectLayout, AnchorsAndPivotsAtTwoScreenSizes) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    // A function, since the canvas size differs per screen: 640x480 has ratios 0.5 and 0.667, a
    // factor of 0.577 and a canvas of about 1108.5 x 831.4 units.
    std::function<Rect(float w, float h)> expected;  // canvas units for a canvas of w x h
  };
  const Case cases[] = {
      {"top-right corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {100, 50},
       [](float w, float h) {
         // The pivot is the element's own top-right corner, placed at (w - 10, h - 20).
         // Subtracting the size of 100x50 gives the lower-left corner.
         return Rect{w - 110, h - 70, 100, 50};
       }},
      {"lower-left corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 10},
       {200, 30},
       [](float, float) {
         return Rect{10, 10, 200, 30};
       }},
      {"centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 100},
       {300, 80},
       [](float w, float h) {
         // The pivot is the middle, 100 above the centre; half the height of 80 comes off, which
         // leaves 60.
         return Rect{w / 2 - 150, h / 2 + 60, 300, 80};
       }},
      {"stretch with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -40},
       [](float w, float h) {
         // With spread anchors sizeDelta is added to the anchored span, so -40 takes 20 from each
         // side.
         return Rect{20, 20, w - 40, h - 40};
       }},
      {"bottom bar",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 5},
       {-100, 60},
       [](float w, float) {
         // Stretched across but not upwards: the width is w - 100, while the height is the plain
         // 60 because both anchors share one y. The pivot on the lower edge keeps the bottom at 5.
         return Rect{50, 5, w - 100, 60};
       }},
  };
  for (Screen screen : {Screen{1280, 720}, Screen{640, 480}}) {
    UiFixture f(screen);
    GameObject& root = f.canvas("C");
    std::vector<GameObject*> made;
    for (const Case& c : cases) {
      GameObject& e = f.element(root, c.name);
      RectTransform& r = f.rect(e);
      r.setAnchorMin(c.anchorMin);
      r.setAnchorMax(c.anchorMax);
      r.setPivot(c.pivot);
      r.setAnchoredPosition(c.position);
      r.setSizeDelta(c.sizeDelta);
      // Kept in the order of the cases, so that made[i] belongs to cases[i].
      made.push_back(&e);
    }
    f.done(root);
    const Vec2 size = root.getComponent<Canvas>()->size();
    for (size_t i = 0; i < made.size(); ++i) {
      expectRect(f.rect(*made[i]).canvasRect(), cases[i].expected(size.x, size.y),
                 std::string(cases[i].name) + " at " + std::to_string(screen.width));
    }
    // Screen pixels run down from the top-left corner.
    const float k = canvasScaleFactor(screen, {1280, 720}, 0.5f);
    const float sw = static_cast<float>(screen.width);
    // The top edge is 20 units below the canvas top, so y is 20 * k. The factor k assumes a match
    // of 0.5, which the canvas has by default here.
    expectRect(f.rect(*made[0]).screenRect(), {sw - 110 * k, 20 * k, 100 * k, 50 * k}, "top-right on screen");
    // The top edge is 10 + 30 = 40 units above the bottom, hence the screen height minus 40 * k.
    expectRect(f.rect(*made[1]).screenRect(), {10 * k, static_cast<float>(screen.height) - 40 * k, 200 * k, 30 * k},
               "lower-left on screen");
  }
}

TEST(RectLayout, ScaleAndAlphaCarryDownTheTree) {
  UiFixture f;
  GameObject& root = f.canvas("C");
  GameObject& panel = f.element(root, "Panel", {0, 0}, {400, 200});
  GameObject& icon = f.element(panel, "Icon");
  f.rect(icon).setAnchorMin({0, 0});
  f.rect(icon).setAnchorMax({0, 0});
  f.rect(icon).setPivot({0, 0});
  f.rect(icon).setAnchoredPosition({10, 10});
  f.rect(icon).setSizeDelta({50, 50});
  f.rect(panel).setScale({2, 2});
  f.rect(panel).setAlpha(0.5f);
  f.rect(icon).setAlpha(0.5f);
  f.done(root);

  // The panel grows about its pivot (the screen centre) and takes the icon along.
  expectRect(f.rect(panel).canvasRect(), {240, 160, 800, 400}, "scaled panel");
  // The panel's lower-left corner is at (240, 160). The icon's offset of 10 and its size of 50 are
  // both doubled by the panel's scale, giving 260, 180 and 100.
  expectRect(f.rect(icon).canvasRect(), {260, 180, 100, 100}, "icon in the scaled panel");
  EXPECT_EQ(f.rect(icon).lossyScale(), (Vec2{2, 2}));
  // The size stays in the element's own units; the parent's scale shows in lossyScale() and
  // canvasRect().
  EXPECT_EQ(f.rect(icon).size(), (Vec2{50, 50}));
  EXPECT_FLOAT_EQ(f.rect(icon).effectiveAlpha(), 0.25f);
}

TEST(RectLayout, FollowsChangesToParentsScreenAndHierarchy) {
  UiFixture f;
  GameObject& root = f.canvas("C");
  GameObject& panel = f.element(root, "Panel", {0, 0}, {400, 200});
  GameObject& other = f.element(root, "Other", {-300, 0}, {100, 100});
  GameObject& child = f.element(panel, "Child", {0, 0}, {20, 20});
  f.done(root);
  expectRect(f.rect(child).canvasRect(), {630, 350, 20, 20}, "initial");

  f.rect(panel).setAnchoredPosition({100, -50});
  // The child's centre moves from (640, 360) to (740, 310), and half of its 20 units comes off
  // each coordinate.
  expectRect(f.rect(child).canvasRect(), {730, 300, 20, 20}, "parent moved");

  panel.transform().setLocalScale({0.5f, 0.5f, 1});  // code may scale through the Transform
  // The child shrinks to 10 about the panel's centre at (740, 310), so its corner goes to (735,
  // 305).
  expectRect(f.rect(child).canvasRect(), {735, 305, 10, 10}, "parent scaled");
  panel.transform().setLocalScale({1, 1, 1});

  f.services.screen = {2560, 1440};  // same aspect, twice the pixels: same canvas units
  expectRect(f.rect(child).canvasRect(), {730, 300, 20, 20}, "screen doubled");
  // The child's top edge is at 300 + 20 = 320 units, which is 400 below the canvas top and so 800
  // pixels down.
  expectRect(f.rect(child).screenRect(), {1460, 2 * (720 - 320.f), 40, 40}, "screen doubled, pixels");
  f.services.screen = {1280, 960};  // taller: the canvas grows upwards
  const float k = canvasScaleFactor(f.services.screen, {1280, 720}, 0.5f);
  const Vec2 size = root.getComponent<Canvas>()->size();
  EXPECT_NEAR(size.y, 960 / k, 1e-2);
  // Panel offset (100, -50) minus half the child's size gives +90 and -60 from the new canvas
  // centre.
  expectRect(f.rect(child).canvasRect(), {size.x / 2 + 90, size.y / 2 - 60, 20, 20}, "taller screen");

  child.transform().setParent(&other.transform());
  // The child keeps its anchored position of zero, so it lands on the centre of its new parent at
  // -300, and half its size makes that -310.
  expectRect(f.rect(child).canvasRect(), {size.x / 2 - 310, size.y / 2 - 10, 20, 20}, "re-parented");
}

}  // namespace
}  // namespace bb::test
