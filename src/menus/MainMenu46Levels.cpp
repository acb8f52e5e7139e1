// The level selector's buttons and pages, the level information screen and
// the start of a level.
#include <string>

#include "menus/MainMenu46.h"
#include "platform/core/Services.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ProgressKeys.h"

namespace bb {

namespace {

constexpr char kBringToView[] = "BringToView";
constexpr char kTakeFromView[] = "TakeFromView";
constexpr int kStartGameWaitMs = 50;

template <class T>
T entryOf(const std::vector<T>& list, int32_t n) {
  return n >= 0 && static_cast<size_t>(n) < list.size() ? list[static_cast<size_t>(n)] : T{};
}

// The label among the button's children (the button's own object first).
Text* labelOf(GameObject& button) {
  const std::vector<Text*> labels = button.getComponentsInChildren<Text>();
  return labels.empty() ? nullptr : labels.front();
}

}  // namespace

void MainMenu46::decorateLevelButtons() {
  for (int n = 1; n <= kLevelCount; ++n) {
    GameObject* button = entryOf(levelButtons, n);
    if (!button) continue;
    const bool unlocked = isUnlocked(store(), n);
    Sprite* look = levelLocked;
    if (unlocked) {
      Sprite* const byStars[] = {level0Stars, level1Star, level2Stars, level3Stars};
      look = byStars[starsFor(medalOf(store(), n))];
    }
    menu_ui::setButtonLook(button, unlocked, look);
    if (Text* label = labelOf(*button)) label->setEnabled(unlocked);
  }
}

void MainMenu46::nextLevelSelectorWindow() {
  PlayMenuSelectSound();
  ++_levelSelectorWindow;
  menu_ui::showSprite(levelPage, levelPage2);
  menu_ui::setButtonLook(nextButton, false, nextDisabled);
  menu_ui::setButtonLook(previousButton, true, previousEnabled);
  menu_ui::fire(levels1to10Animator, kTakeFromView);
  menu_ui::fire(levels11to20Animator, kBringToView);
}

void MainMenu46::previousLevelSelectorWindow() {
  PlayMenuSelectSound();
  --_levelSelectorWindow;
  menu_ui::showSprite(levelPage, levelPage1);
  menu_ui::setButtonLook(nextButton, true, nextEnabled);
  menu_ui::setButtonLook(previousButton, false, previousDisabled);
  menu_ui::fire(levels1to10Animator, kBringToView);
  menu_ui::fire(levels11to20Animator, kTakeFromView);
}

void MainMenu46::SetLevelInfo() {
  const int32_t n = _levelNumber;
  menu_ui::showText(levelHeader, "Level " + std::to_string(n) + ": " + entryOf(levelNames, n));
  menu_ui::showText(levelDescription, entryOf(levelDescriptions, n));
  Sprite* screenshot = entryOf(levelScreenshots, n);
  menu_ui::showSprite(levelScreenshot, screenshot);
  // A level without its picture yet lets what lies behind the image show.
  if (levelScreenshot) levelScreenshot->setEnabled(screenshot != nullptr);
  // Progress keys exist for levels 1 and up only.
  const bool real = n >= 1;
  const int32_t finished = real ? finishTimes(store(), n) : 0;
  menu_ui::showText(levelFinishedTimes, "You've finished this level " + std::to_string(finished) + " time(s)");
  Sprite* const byStars[] = {stars0, stars1, stars2, stars3};
  menu_ui::showSprite(levelStars, byStars[real ? starsFor(medalOf(store(), n)) : 0]);
  menu_ui::showText(levelScore, real ? hiScoreText(store(), n) : "N/A");
  menu_ui::showText(levelTargetScore, std::to_string(entryOf(levelGoldScoreLimits, n)));

  // Below level 1 only a stored value gone wrong could lead.
  if (n <= 1)
    menu_ui::setButtonLook(previousLevelButton, false, previousDisabled);
  else
    menu_ui::setButtonLook(previousLevelButton, true, previousEnabled);
  // There is no level after the last one, whatever its key says.
  const bool nextOpen = n >= 0 && n < kLevelCount && isUnlocked(store(), n + 1);
  menu_ui::setButtonLook(nextLevelButton, nextOpen, nextOpen ? nextEnabled : nextDisabled);
}

void MainMenu46::NextLevel() {
  // A finger still on the glass after a swipe: the swipe did the stepping.
  if (_swiping) return;
  PlayMenuSelectSound();
  ++_levelNumber;
  SetLevelInfo();
}

void MainMenu46::PreviousLevel() {
  if (_swiping) return;
  PlayMenuSelectSound();
  --_levelNumber;
  SetLevelInfo();
}

void MainMenu46::StartGame() {
  PlayMenuSelectSound();
  services().app->blockingWait(kStartGameWaitMs);
  services().scenes->loadScene("level" + std::to_string(_levelNumber));
}

}  // namespace bb
