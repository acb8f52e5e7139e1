// The back key and horizontal swipes: a finger moved far enough sideways
// turns the selector's page or steps to the neighbouring level.
#include <cmath>

#include "menus/MainMenu46.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"
#include "progress/ProgressKeys.h"

namespace bb {

namespace {
// Screen pixels of sideways travel from where the touch began; a movement
// of exactly this much is not yet a swipe.
constexpr float kSwipeDistance = 25.f;
}  // namespace

void MainMenu46::onFrame() {
  const Input& input = *services().input;
  if (input.keyDown(Key::Escape)) backKey();
  if (_currentScreen == MenuScreen::OptionsScreen) followFullscreen();
  for (int i = 0; i < input.touchCount(); ++i) examineTouch(input.touch(i));
}

void MainMenu46::backKey() {
  switch (_currentScreen) {
    case MenuScreen::MainMenu:
      // Leaving from the title is immediate: no click, no wait.
      services().app->quit();
      break;
    case MenuScreen::LevelInfo:
    case MenuScreen::MyLevels:
      GoToLevelSelect();
      break;
    case MenuScreen::LevelSelect:
    case MenuScreen::HelpScreen:
    case MenuScreen::InfoScreen:
    case MenuScreen::OptionsScreen:
      GoToMainMenu();
      break;
  }
}

void MainMenu46::examineTouch(const Touch& t) {
  touch = t;
  switch (touch.phase) {
    case TouchPhase::Began:
      _swiping = false;
      _swipeStartPosition = touch.position;
      break;
    case TouchPhase::Moved:
      if (!_swiping) {
        const float dx = touch.position.x - _swipeStartPosition.x;
        // One swipe per touch: the flag holds until the finger lifts.
        if (std::abs(dx) > kSwipeDistance) {
          _swiping = true;
          swipe(dx);
        }
      }
      break;
    case TouchPhase::Ended:
      if (_swiping) _swiping = false;
      break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled:
      break;
  }
}

void MainMenu46::swipe(float dx) {
  if (dx < 0) {
    // Finger to the left: forward.
    if (_currentScreen == MenuScreen::LevelInfo) {
      if (_levelNumber <= kLevelCount - 1 && _levelNumber >= 0 && isUnlocked(store(), _levelNumber + 1)) {
        ++_levelNumber;
        GoToLevelInfo(_levelNumber);
      }
    } else if (_currentScreen == MenuScreen::LevelSelect && _levelSelectorWindow == 1) {
      nextLevelSelectorWindow();
    } else if (_currentScreen == MenuScreen::MyLevels) {
      nextMyLevelsPage();
    }
  } else {
    if (_currentScreen == MenuScreen::LevelInfo) {
      if (_levelNumber >= 2) {
        --_levelNumber;
        GoToLevelInfo(_levelNumber);
      }
    } else if (_currentScreen == MenuScreen::LevelSelect && _levelSelectorWindow == 2) {
      previousLevelSelectorWindow();
    } else if (_currentScreen == MenuScreen::MyLevels) {
      previousMyLevelsPage();
    }
  }
}

}  // namespace bb
