// The skin preview: one toggle per style of the legacy skin, each in its own
// style and named after it, in rows that stay on the screen at every shape;
// a click flips the one under the pointer and no other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LegacyMenuFixture.h"
#include "legacy/ShowSkin.h"
#include "menus/ScreenLayout.h"

namespace bb::test {
namespace {

class ShowSkinTest : public LegacyMenuTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void openPreview() {
    services.screen = GetParam();
    open("scenes/skinpreview.json", "skinpreview", 23);
    scene->system<ImguiSystem>().setSkins(&skins);
    step();
  }
  std::vector<std::string> styleNames() {
    std::vector<std::string> names;
    for (const ImguiStyle* style : skins.find("legacy")->allStyles()) names.push_back(style->name);
    return names;
  }
};

TEST_P(ShowSkinTest, OneToggleForEveryStyleInRowsOnTheScreen) {
  openPreview();
  const std::vector<Drawn> toggles = drawnOf(Kind::Toggle);
  std::vector<std::string> shown;
  for (const Drawn& t : toggles) shown.push_back(t.text);
  EXPECT_EQ(shown, styleNames());
  ASSERT_GE(toggles.size(), 7u);  // five built-in styles and the skin's two of its own

  const Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  for (size_t i = 0; i < toggles.size(); ++i) {
    EXPECT_TRUE(ScreenLayout::inside(toggles[i].rect, screen)) << toggles[i].text;
    for (size_t j = i + 1; j < toggles.size(); ++j) {
      EXPECT_TRUE(ScreenLayout::apart(toggles[i].rect, toggles[j].rect)) << toggles[i].text << ", " << toggles[j].text;
    }
  }
  // Across first: the second toggle sits beside the first.
  EXPECT_EQ(toggles[1].rect.y, toggles[0].rect.y);
  EXPECT_GT(toggles[1].rect.x, toggles[0].rect.x);
}

TEST_P(ShowSkinTest, AClickFlipsThatToggleOnly) {
  openPreview();
  const std::vector<Drawn> before = drawnOf(Kind::Toggle);
  ASSERT_GE(before.size(), 2u);
  click(before[1].rect);
  const std::vector<Drawn> after = drawnOf(Kind::Toggle);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    const bool on = after[i].state == ImguiWidgetState::OnNormal || after[i].state == ImguiWidgetState::OnHover ||
                    after[i].state == ImguiWidgetState::OnActive;
    EXPECT_EQ(on, i == 1) << after[i].text;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ShowSkinTest,
                         ::testing::Values(Screen{1280, 720}, Screen{720, 1280}, Screen{1080, 2400}),
                         [](const auto& p) {
                           return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

}  // namespace
}  // namespace bb::test
