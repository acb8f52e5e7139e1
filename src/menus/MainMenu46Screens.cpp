// The menu's screen changes and the help window's tabs. Every change plays
// the select sound first, then fires the screens' triggers in a fixed order.
#include "menus/MainMenu46.h"
#include "platform/store/SettingsStore.h"
#include "progress/ProgressKeys.h"

namespace bb {

namespace {
constexpr char kBringToView[] = "BringToView";
constexpr char kTakeFromView[] = "TakeFromView";
}  // namespace

using menu_ui::fire;

// Picks its triggers by the screen being left. From the main menu the title goes and the whole
// selector comes in. From the level info only levelSelectorAnimatorNoGraphics is brought back,
// since GoToLevelInfo took away just that part and left levelSelectorAnimator in view.
void MainMenu46::GoToLevelSelect() {
  PlayMenuSelectSound();
  if (_currentScreen == MenuScreen::MainMenu) {
    fireTitleViews(kTakeFromView);
    fire(levelSelectorAnimator, kBringToView);
  } else if (_currentScreen == MenuScreen::LevelInfo) {
    fire(levelSelectorAnimatorNoGraphics, kBringToView);
    fire(levelInfoAnimator, kTakeFromView);
  } else if (_currentScreen == MenuScreen::MyLevels) {
    fire(levelSelectorAnimatorNoGraphics, kBringToView);
    fire(myLevelsAnimator, kTakeFromView);
  }
  // Set last, because the branches above need the screen being left. It is set even when none of
  // them matched.
  _currentScreen = MenuScreen::LevelSelect;
}

void MainMenu46::GoToLevelInfo(int32_t level) {
  PlayMenuSelectSound();
  if (_currentScreen == MenuScreen::MainMenu) {
    if (store().hasKey(kLoadLevelKey)) {
      // Back from a level: the title never came into sight. The key is
      // gone with the next save.
      store().deleteKey(kLoadLevelKey);
    } else {
      fireTitleViews(kTakeFromView);
    }
    fire(levelSelectorAnimator, kBringToView);
    // The selector comes in with its NoGraphics part taken away, the same end state as passing
    // through the level select. GoToLevelSelect and GoToMainMenu rely on it when they bring that
    // part back.
    fire(levelSelectorAnimatorNoGraphics, kTakeFromView);
    fire(levelInfoAnimator, kBringToView);
  } else if (_currentScreen == MenuScreen::LevelSelect) {
    fire(levelSelectorAnimatorNoGraphics, kTakeFromView);
    fire(levelInfoAnimator, kBringToView);
  }
  _currentScreen = MenuScreen::LevelInfo;
  // SetLevelInfo gets no argument, so the number is stored before the call.
  _levelNumber = level;
  SetLevelInfo();
}

// Reverses the triggers that led to the current screen and brings the title back. Called on the
// main menu itself, it only plays the sound.
void MainMenu46::GoToMainMenu() {
  PlayMenuSelectSound();
  switch (_currentScreen) {
    case MenuScreen::LevelSelect:
      fire(levelSelectorAnimator, kTakeFromView);
      fireTitleViews(kBringToView);
      break;
    case MenuScreen::LevelInfo:
      // The NoGraphics part is brought back although the whole selector is leaving:
      // GoToLevelSelect from the main menu fires only levelSelectorAnimator, so the part would
      // otherwise still be away on the next visit.
      fire(levelSelectorAnimatorNoGraphics, kBringToView);
      fire(levelInfoAnimator, kTakeFromView);
      fire(levelSelectorAnimator, kTakeFromView);
      fireTitleViews(kBringToView);
      break;
    case MenuScreen::MyLevels:
      fire(levelSelectorAnimatorNoGraphics, kBringToView);
      fire(myLevelsAnimator, kTakeFromView);
      fire(levelSelectorAnimator, kTakeFromView);
      fireTitleViews(kBringToView);
      break;
    case MenuScreen::HelpScreen:
      fire(helpWindowAnimator, kTakeFromView);
      fireTitleViews(kBringToView);
      break;
    case MenuScreen::InfoScreen:
      fire(infoWindowAnimator, kTakeFromView);
      fireTitleViews(kBringToView);
      break;
    case MenuScreen::OptionsScreen:
      fire(optionsWindowAnimator, kTakeFromView);
      fireTitleViews(kBringToView);
      break;
    case MenuScreen::MainMenu:
      break;
  }
  _currentScreen = MenuScreen::MainMenu;
}

void MainMenu46::GoToHelpWindow() {
  PlayMenuSelectSound();
  if (_currentScreen == MenuScreen::MainMenu) {
    fire(helpWindowAnimator, kBringToView);
    fireTitleViews(kTakeFromView);
  }
  _currentScreen = MenuScreen::HelpScreen;
}

void MainMenu46::GoToInfoWindow() {
  PlayMenuSelectSound();
  if (_currentScreen == MenuScreen::MainMenu) fireTitleViews(kTakeFromView);
  fire(infoWindowAnimator, kBringToView);
  _currentScreen = MenuScreen::InfoScreen;
}

// A new sub-screen needs a case here and in helpTab; without one, showHelpSubScreen passes null
// on.
Animator* MainMenu46::helpAnimator(MenuHelpScreen screen) const {
  switch (screen) {
    case MenuHelpScreen::Controls:
      return helpControlsAnimator;
    case MenuHelpScreen::Scoring:
      return helpScoringAnimator;
    case MenuHelpScreen::Powerups:
      return helpPowerupsAnimator;
    case MenuHelpScreen::SpecialBricks:
      return helpSpecialBricksAnimator;
  }
  return nullptr;
}

GameObject* MainMenu46::helpTab(MenuHelpScreen screen) const {
  switch (screen) {
    case MenuHelpScreen::Controls:
      return helpControlsButton;
    case MenuHelpScreen::Scoring:
      return helpScoringButton;
    case MenuHelpScreen::Powerups:
      return helpPowerupsButton;
    case MenuHelpScreen::SpecialBricks:
      return helpSpecialBricksButton;
  }
  return nullptr;
}

// Expects a sub-screen other than the current one. With the same one, the take-away below would
// follow its own bring-in and its tab would be enabled again.
void MainMenu46::showHelpSubScreen(MenuHelpScreen screen) {
  PlayMenuSelectSound();
  fire(helpAnimator(screen), kBringToView);
  // The tab of the sub-screen in view cannot be pressed again.
  menu_ui::setButtonLook(helpTab(screen), false, greenButtonDisabled);
  // Has to run before _currentHelpScreen changes, as it reads that field to find what to hide.
  // Going from Controls to Scoring, Scoring comes in and its tab is disabled, then Controls goes
  // out and its tab is enabled.
  disableHelpSubScreen();
  _currentHelpScreen = screen;
}

void MainMenu46::disableHelpSubScreen() {
  fire(helpAnimator(_currentHelpScreen), kTakeFromView);
  menu_ui::setButtonLook(helpTab(_currentHelpScreen), true, greenButtonEnabled);
}

void MainMenu46::HelpWindowControls() { showHelpSubScreen(MenuHelpScreen::Controls); }
void MainMenu46::HelpWindowScoring() { showHelpSubScreen(MenuHelpScreen::Scoring); }
void MainMenu46::HelpWindowPowerups() { showHelpSubScreen(MenuHelpScreen::Powerups); }
void MainMenu46::HelpWindowSpecialBricks() { showHelpSubScreen(MenuHelpScreen::SpecialBricks); }

}  // namespace bb
