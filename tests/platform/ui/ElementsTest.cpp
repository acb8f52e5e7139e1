/*
 * Checks how UI elements are found by path, listed with their state and clicked by reference, as
 * opposed to by screen position. Hud builds a small tree with a hidden popup, because lookup and
 * listing must also cover elements that are not shown, while clicking must refuse them. Listing
 * results are snapshots, so the tests ask again after each change.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bb::test {
namespace {

// "HUD Canvas" with a pause popup (hidden) holding a play button and its
// label, and a score text.
struct Hud : UiFixture {
  // Images refer to the sprite by address, so it lives in the fixture next to the tree that uses
  // it.
  Sprite icon{"ui/play", "ui/play.png", 32, 32};
  GameObject* root = nullptr;
  GameObject* popup = nullptr;
  GameObject* play = nullptr;
  GameObject* label = nullptr;

  Hud() {
    root = &canvas("HUD Canvas");
    element(*root, "Score").addComponent<Text>().setText("1200");
    popup = &element(*root, "PausePopup");
    play = &element(*popup, "PlayButton");
    play->addComponent<Image>().setSprite(&icon);
    play->addComponent<Button>();
    label = &element(*play, "Label");
    label->addComponent<Text>().setText("Play");
    done(*root);
    // Switched off after done(), so the popup's contents have been through creation before they
    // are hidden.
    popup->setActive(false);
  }
};

TEST(UiElements, FoundByPathWhetherShownOrNot) {
  Hud h;
  EXPECT_EQ(h.ui().findByPath("HUD Canvas/PausePopup/PlayButton"), h.play->getComponent<RectTransform>());
  EXPECT_EQ(h.ui().findByPath("HUD Canvas"), h.root->getComponent<RectTransform>());
  // A path must name each level: leaving out PausePopup finds nothing, and neither does a trailing
  // slash.
  EXPECT_EQ(h.ui().findByPath("HUD Canvas/PlayButton"), nullptr);
  EXPECT_EQ(h.ui().findByPath("HUD Canvas/PausePopup/PlayButton/"), nullptr);
  EXPECT_EQ(h.ui().findByPath(""), nullptr);

  // Two siblings of one name: the one that leads to the rest of the path.
  GameObject& twin = h.element(*h.root, "PausePopup");
  // The twin is a later sibling without children. A path that goes on to PlayButton must pass
  // through the popup, and one that ends at the shared name gives the earlier sibling.
  h.done(twin);
  EXPECT_EQ(h.ui().findByPath("HUD Canvas/PausePopup/PlayButton/Label"), h.label->getComponent<RectTransform>());
  EXPECT_EQ(h.ui().findByPath("HUD Canvas/PausePopup"), h.popup->getComponent<RectTransform>());
}

TEST(UiElements, ListedForTheDump) {
  Hud h;
  const std::vector<UiElementState> list = h.ui().elements();
  // Parents come before their children and siblings keep their order: canvas, Score, PausePopup,
  // PlayButton, Label. The indices below depend on it.
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0].path, "HUD Canvas");
  EXPECT_TRUE(list[0].shown);
  EXPECT_EQ(list[1].path, "HUD Canvas/Score");
  EXPECT_EQ(list[1].text, "1200");
  EXPECT_FALSE(list[1].interactable.has_value());
  const UiElementState& play = list[3];
  EXPECT_EQ(play.path, "HUD Canvas/PausePopup/PlayButton");
  EXPECT_FALSE(play.shown);
  // Shown and interactable are separate answers: a button in a hidden popup still reports its own
  // flag.
  EXPECT_EQ(play.interactable, true);
  EXPECT_EQ(play.sprite, "ui/play");
  // The caption belongs to the Label child; the button's own entry has no text.
  EXPECT_FALSE(play.text.has_value());

  h.popup->setActive(true);
  EXPECT_TRUE(h.ui().elements()[3].shown);
  h.label->getComponent<Text>()->setEnabled(false);
  EXPECT_FALSE(h.ui().elements()[4].shown) << "a disabled text is not shown";
  h.root->getComponent<Canvas>()->setEnabled(false);
  EXPECT_FALSE(h.ui().elements()[1].shown) << "nothing on a hidden canvas is";
}

TEST(UiElements, ClickingAnElementClicksItsButton) {
  Hud h;
  const UiElement& label = *h.ui().findByPath("HUD Canvas/PausePopup/PlayButton/Label");
  EXPECT_FALSE(h.ui().click(label)) << "the popup is hidden";
  h.popup->setActive(true);
  // No listener is bound in this scene, so true means that the button accepted the click, not that
  // a method ran.
  EXPECT_TRUE(h.ui().click(label)) << "the label belongs to the button above it";
  h.play->getComponent<Button>()->setInteractable(false);
  EXPECT_FALSE(h.ui().click(label));
  // Score has no button on itself or on a parent, so there is nothing to click.
  EXPECT_FALSE(h.ui().click(*h.ui().findByPath("HUD Canvas/Score")));
}

}  // namespace
}  // namespace bb::test
