#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Animator.h"

namespace bb::test {
namespace {

// A menu screen whose animator slides its panel in from below over one
// second ("BringToView") and out again, switching the panel off at the end
// ("TakeFromView").
struct MenuScreen : UiFixture {
  GameObject* root = nullptr;
  GameObject* panel = nullptr;
  Animator* animator = nullptr;

  MenuScreen() {
    root = &canvas("Menu");
    animator = &root->addComponent<Animator>();
    panel = &element(*root, "Panel", {0, 0}, {400, 300});
    UiTrack slideIn{"Panel", UiProperty::AnchoredPosition, Easing::Linear, false, {{0, {0, -800}}, {1, {0, 0}}}};
    animator->addClip("BringToView", {1, {slideIn}});
    UiTrack slideOut{"Panel", UiProperty::AnchoredPosition, Easing::Linear, true, {{0, {}}, {0.5f, {0, -800}}}};
    UiTrack fade{"Panel", UiProperty::Alpha, Easing::Linear, false, {{0, {1, 0}}, {0.5f, {0, 0}}}};
    UiTrack hide{"Panel", UiProperty::Active, Easing::Linear, false, {{0.5f, {0, 0}}}};
    animator->addClip("TakeFromView", {0.5f, {slideOut, fade, hide}});
    done(*root);
    services.time.timeScale = 0;  // the game is paused while menus move
  }
  Vec2 position() { return rect(*panel).anchoredPosition(); }
};

TEST(UiAnimator, TriggerPlaysClipOnRealTimeWhilePaused) {
  MenuScreen m;
  m.animator->setTrigger("BringToView");
  EXPECT_EQ(m.position(), (Vec2{0, -800})) << "the first key applies at once";
  m.frames(15, 1.f / 30);  // half a second of real time
  EXPECT_NEAR(m.position().y, -400, 1e-2);
  EXPECT_EQ(m.services.time.time, 0) << "no game time passed";
  m.frames(30, 1.f / 30);
  EXPECT_EQ(m.position(), (Vec2{0, 0}));
  EXPECT_FALSE(m.animator->playing());
  m.frames(10);
  EXPECT_EQ(m.position(), (Vec2{0, 0})) << "final values persist";

  m.animator->setTrigger("NoSuchTrigger");
  m.animator->setTrigger("takeFromView");  // names are exact
  m.frames(10);
  EXPECT_FALSE(m.animator->playing());
  EXPECT_EQ(m.animator->lastTrigger(), "BringToView");
  EXPECT_EQ(m.position(), (Vec2{0, 0}));
}

TEST(UiAnimator, FromCurrentAndActiveKeysAtTheEnd) {
  MenuScreen m;
  m.rect(*m.panel).setAnchoredPosition({0, 200});  // wherever it was left
  m.animator->setTrigger("TakeFromView");
  m.frames(1, 0.25f);
  EXPECT_NEAR(m.position().y, -300, 1e-3) << "moves from the current place";
  EXPECT_NEAR(m.rect(*m.panel).alpha(), 0.5f, 1e-4);
  EXPECT_TRUE(m.panel->activeSelf()) << "the active key is not reached yet";
  m.frames(1, 0.25f);
  EXPECT_FALSE(m.panel->activeSelf());
  EXPECT_EQ(m.position(), (Vec2{0, -800})) << "placed before being switched off";

  // Bringing it back: the clip starts while the panel is still off (its
  // tracks still apply), and the game switches it on.
  m.animator->setTrigger("BringToView");
  m.panel->setActive(true);
  m.frames(4, 0.3f);  // frame steps are capped at a third of a second
  EXPECT_EQ(m.position(), (Vec2{0, 0}));

  // A trigger mid-clip replaces the playing clip from where it got to.
  m.animator->setTrigger("BringToView");
  m.frames(2, 0.25f);
  m.animator->setTrigger("TakeFromView");
  EXPECT_NEAR(m.position().y, -400, 1e-3);
  m.frames(1, 0.25f);
  EXPECT_NEAR(m.position().y, -600, 1e-3);
}

TEST(UiAnimator, EasingsKeepEndsAndShapeTheMiddle) {
  for (Easing e : {Easing::Linear, Easing::EaseIn, Easing::EaseOut, Easing::EaseInOut, Easing::Back}) {
    EXPECT_NEAR(ease(e, 0), 0, 1e-6);
    EXPECT_NEAR(ease(e, 1), 1, 1e-6);
    EXPECT_NEAR(ease(e, 2), 1, 1e-6) << "clamped";
  }
  EXPECT_FLOAT_EQ(ease(Easing::Linear, 0.25f), 0.25f);
  EXPECT_LT(ease(Easing::EaseIn, 0.25f), 0.25f);
  EXPECT_GT(ease(Easing::EaseOut, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(ease(Easing::EaseInOut, 0.5f), 0.5f);
  EXPECT_GT(ease(Easing::Back, 0.7f), 1.f) << "overshoots before settling";

  UiTrack track{"", UiProperty::Scale, Easing::EaseIn, false, {{0, {1, 1}}, {1, {3, 3}}, {2, {3, 3}}}};
  EXPECT_NEAR(sampleTrack(track, {1, 1}, 0.5f).x, 1.5f, 1e-5);
  EXPECT_EQ(sampleTrack(track, {1, 1}, -1), (Vec2{1, 1}));
  EXPECT_EQ(sampleTrack(track, {1, 1}, 1.5f), (Vec2{3, 3}));
  EXPECT_FLOAT_EQ((UiClip{0.5f, {track}}.length()), 2.f) << "a clip lasts until its last key";
}

}  // namespace
}  // namespace bb::test
