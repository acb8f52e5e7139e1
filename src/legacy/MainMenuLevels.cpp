// The level selector and the level information windows.
#include <string>

#include "legacy/MainMenu.h"
#include "platform/core/Assets.h"
#include "platform/core/Services.h"
#include "platform/imgui/ImguiContext.h"
#include "platform/store/SettingsStore.h"
#include "progress/LevelCatalogue.h"
#include "progress/ProgressKeys.h"

namespace bb {
namespace {

constexpr int kSceneChangeWaitMs = 50;
constexpr int kLevelsPerRow = 5;
// Shared by the level buttons and the play button, which both lay a text caption over an image
// button. The caption's depth differs from the image's so that it shows on top.
constexpr int kImageButtonPadding = 4;
constexpr int kImageButtonDepth = 2;
constexpr int kCaptionDepth = 1;

}  // namespace

// Draws one page of level buttons with a row of controls under it. Clicks only change flags and
// the page number, which the next pass then draws from.
void MainMenu::levelSelectorWindow(Pass& p) {
  ImguiContext& gui = p.gui;
  // The grid is five cells wide and two high. The 0.625 of a cell kept free below it equals b, an
  // eighth of the box width, so the control row starts right where the box ends: with a width of
  // 1280 and borders of 10, c is 210 and b is 131.25.
  const float c = (p.w - p.bl - p.br) / 6;
  const Rect box{static_cast<float>(p.wi / 2) - 2.5f * c, p.h - p.bb - 2 * c - 0.625f * c, 5 * c, 2 * c};
  gui.box(box);

  ImguiStyle& label = p.skin.label();
  label.alignment = ImguiAlign::MiddleCenter;
  label.fontSize = p.hi / 20;
  gui.label({box.x, (box.y - p.bt) / 2.5f, box.w, (box.y - p.bt) / 2}, "Choose a level to play");

  // Page 1 holds levels 1 to 10 in two rows, page 2 levels 11 to 15.
  const int first = lvlSelectorPage == 1 ? 1 : 2 * kLevelsPerRow + 1;
  const int last = lvlSelectorPage == 1 ? 2 * kLevelsPerRow : kLegacyLevelCount;
  for (int n = first; n <= last; ++n) {
    // Counted from the page's first level: level 7 has index 6, so column 1 of row 1, and level 13
    // has index 2, so column 2 of row 0.
    const int index = n - first;
    const float column = static_cast<float>(index % kLevelsPerRow);
    const float row = static_cast<float>(index / kLevelsPerRow);
    levelButton(p, n, {box.x + column * c, box.y + row * c, c, c}, c);
  }

  const float b = box.w * 0.125f;
  const float y = p.h - p.bb - b;
  // The row is eight buttons wide: back at 0, quit at 7, and the arrows with the page sign from
  // 2.5 to 5.5, which is the middle.
  const auto at = [&](float x) { return Rect{x, y, b, b}; };
  if (orBack(gui.button(at(box.x), prevMenuButton))) {
    playPlonk();
    levelSelect = false;
  }
  // Read once for the whole row, so that a click on one arrow does not change what the other arrow
  // does in the same pass.
  const bool firstPage = lvlSelectorPage == 1;
  // The button call has to stand before the page test: it also draws the arrow, which must appear
  // even when it cannot be used.
  if (gui.button(at(box.x + 2.5f * b), firstPage ? prevUnavButton : prevButton) && !firstPage) {
    playPlonk();
    lvlSelectorPage = 1;
  }
  // Shows the current page; its click is ignored.
  gui.button(at(box.x + 3.5f * b), firstPage ? lvlPage1Button : lvlPage2Button);
  if (gui.button(at(box.x + 4.5f * b), firstPage ? nextButton : nextUnavButton) && firstPage) {
    playPlonk();
    lvlSelectorPage = 2;
  }
  // Not tied to the back key, which closes the selector instead.
  if (gui.button(at(box.x + box.w - b), quitButton)) {
    playPlonk();
    services().app->blockingWait(kSceneChangeWaitMs);
    services().app->quit();
  }
}

// Draws a level as an image button and, when the level is open, lays its number over the same
// rectangle.
void MainMenu::levelButton(Pass& p, int level, Rect rect, float c) {
  ImguiContext& gui = p.gui;
  ImguiStyle& button = p.skin.button();
  const bool open = unlocked(level);
  // The locked look stands unless the level is open; medals are not looked up for a locked one.
  Sprite* look = lvlButtonLocked;
  if (open) {
    switch (medalOf(store(), level)) {
      case Medal::Gold:
        look = lvlButtonThreeStars;
        break;
      case Medal::Silver:
        look = lvlButtonTwoStars;
        break;
      case Medal::Bronze:
        look = lvlButtonOneStar;
        break;
      case Medal::None:
        look = lvlButtonNoStars;
        break;
    }
  }

  gui.setDepth(kImageButtonDepth);
  button.alignment = ImguiAlign::MiddleCenter;
  button.padding.bottom = kImageButtonPadding;
  // A locked level only clicks.
  if (gui.button(rect, look)) {
    playPlonk();
    if (open) {
      services().app->blockingWait(kSceneChangeWaitMs);
      // The two flags swap together; with both set, both windows would be drawn over each other.
      levelSelect = false;
      selectedLevel = level;
      levelInfo = true;
    }
  }
  if (!open) return;

  // The number sits low on the button's face, as a caption that takes no
  // click of its own (the image button under it was called first).
  gui.setDepth(kCaptionDepth);
  button.alignment = ImguiAlign::LowerCenter;
  // The bottom padding lifts the number off the lower edge: a cell of 210 pixels gives 64.
  button.padding.bottom = static_cast<int>(c / 3.25f);
  gui.button(rect, std::to_string(level));
  // The style belongs to the skin and is shared, so without this reset the control row drawn next
  // would take on the caption's depth, alignment and padding.
  gui.setDepth(kImageButtonDepth);
  button.alignment = ImguiAlign::MiddleCenter;
  button.padding.bottom = kImageButtonPadding;
}

void MainMenu::levelInfoWindow(Pass& p) {
  ImguiContext& gui = p.gui;
  // Taken once, because the arrows below change selectedLevel midway; the rest of the pass must go
  // on describing the level it began with.
  const int n = selectedLevel;
  // A hand-over key can name any level; outside the catalogue it has no
  // name, description or target.
  const bool known = n >= 0 && n < kCatalogueEntries;
  const size_t entry = known ? static_cast<size_t>(n) : 0;
  // Works out to the same size as the selector's control buttons.
  const float u = ((p.w - p.bl - p.br) / 6) * 5 * 0.125f;

  ImguiStyle& label = p.skin.label();
  label.alignment = ImguiAlign::MiddleCenter;
  label.fontSize = p.hi / 20;
  const Rect header{p.bl, p.bt, p.w - 10 - p.bl - p.br, p.h / 10};
  gui.label(header, "Level " + std::to_string(n) + ": " + (known ? levelNames[entry] : std::string()));

  p.skin.box().alignment = ImguiAlign::UpperLeft;
  // The height leaves room for the header, the button row of height u and 10 spare pixels above
  // the lower border.
  const Rect d{p.bl, p.bt + header.h, 0.5f * p.w - 5 - p.bl, p.h - p.bt - p.bb - header.h - 10 - u};
  gui.box(d, known ? levelDescriptions[entry] : std::string());

  label.fontSize = p.hi / 28;
  label.alignment = ImguiAlign::MiddleCenter;
  // Laid out upwards from the bottom of the description box: first this strip, half a button high,
  // then the stars 10 pixels above it.
  const Rect score{d.x + p.xl, d.y + d.h - 0.5f * u - p.xb, d.w - p.xl - p.xr, 0.5f * u};
  gui.label(score, "HiScore: " + std::to_string(store().getInt(hiScoreKey(n))) +
                       " / Target: " + std::to_string(known ? levelGoldScoreLimits[entry] : 0));
  // Here a medal counts as soon as its key exists, whatever it holds.
  Sprite* stars = noStars;
  switch (medalByPresenceOf(store(), n)) {
    case Medal::Gold:
      stars = threeStars;
      break;
    case Medal::Silver:
      stars = twoStars;
      break;
    case Medal::Bronze:
      stars = oneStar;
      break;
    case Medal::None:
      break;
  }
  gui.label({score.x, score.y - (u / 3) * 2 - 10, score.w, (u / 3) * 2}, stars, "EmptyLabel");

  const float y = d.y + d.h;
  const auto at = [&](float x) { return Rect{x, y, u, u}; };
  if (orBack(gui.button(at(d.x), prevMenuButton))) {
    playPlonk();
    // The selector is tested after this window, so it shows within the same pass.
    levelSelect = true;
    levelInfo = false;
  }
  if (gui.button(at(d.x + u), homeButton)) {
    playPlonk();
    levelSelect = false;
    levelInfo = false;
  }
  // On level 1 this asks for level 0, which counts as locked, so the arrow stays unusable.
  const bool previousOpen = unlocked(n - 1);
  if (gui.button(at(d.x + d.w - 2 * u), previousOpen ? prevButton : prevUnavButton) && previousOpen) {
    playPlonk();
    selectedLevel = n - 1;
  }
  // The menu knows 15 levels: past the last one the arrow stays unusable.
  const bool nextOpen = n + 1 <= kLegacyLevelCount && unlocked(n + 1);
  if (gui.button(at(d.x + d.w - u), nextOpen ? nextButton : nextUnavButton) && nextOpen) {
    playPlonk();
    selectedLevel = n + 1;
  }

  // Undoes the upper-left alignment that the description box needed, as the box style is shared.
  p.skin.box().alignment = ImguiAlign::MiddleCenter;
  const Rect shot{d.x + d.w + 5, p.bt + header.h, 0.5f * p.w - 10 - p.bl, d.h};
  gui.box(shot);
  // The name is built from the number, such as "level7screenshot"; without an asset service the
  // picture is null.
  Sprite* picture = services().assets ? services().assets->sprite("level" + std::to_string(n) + "screenshot") : nullptr;
  gui.label({shot.x + p.xl, shot.y + p.xt, shot.w - p.xl - p.xr, 0.5f * shot.h}, picture, "EmptyLabel");

  ImguiStyle& button = p.skin.button();
  gui.setDepth(kImageButtonDepth);
  button.alignment = ImguiAlign::MiddleCenter;
  button.padding.bottom = kImageButtonPadding;
  const Rect play{shot.x, shot.y + shot.h, shot.w, u};
  // The image button is called before its caption on the same rectangle, so it is the one that
  // gets the click.
  if (gui.button(play, playLvlButton)) {
    playPlonk();
    services().app->blockingWait(kSceneChangeWaitMs);
    services().scenes->loadScene("level" + std::to_string(n));
  }
  gui.setDepth(kCaptionDepth);
  button.fontSize = p.hi / 16;
  gui.button(play, "PLAY");
  // Back to the size set at the start of the pass, since the selector may still be drawn in this
  // one with the same style.
  button.fontSize = p.hi / 10;
}

}  // namespace bb
