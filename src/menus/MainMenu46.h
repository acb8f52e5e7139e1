#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "menus/MyLevelsList.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/input/Touch.h"
#include "progress/ProgressKeys.h"

namespace bb {

class Animator;
class AudioClip;
class AudioSource;
class Image;
class SettingsStore;
class Sprite;
class Text;

// The main menu of the retained UI: the title screen, the level selector
// with its two pages and the player's own levels, the level information, the help window with its four
// tabs, the information window and the options window. Every screen is a group of elements with
// an animator of its own; the menu never shows or hides one directly, it
// fires "BringToView" or "TakeFromView" on the screen's animator.
//
// The public fields are set by the menu scene. The methods in UpperCamelCase
// are called by its buttons; the back key and horizontal swipes drive the
// same operations.
class MainMenu46 : public Behaviour {
 public:
  enum class MenuScreen : int32_t { MainMenu, LevelSelect, LevelInfo, HelpScreen, InfoScreen, OptionsScreen, MyLevels };
  enum class MenuHelpScreen : int32_t { Controls, Scoring, Powerups, SpecialBricks };

  MainMenu46();
  static void describe(ClassBuilder<MainMenu46>& c);

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  // Screen transitions.
  void GoToLevelSelect();
  void GoToMainMenu();
  void GoToHelpWindow();
  void GoToInfoWindow();
  void GoToLevelInfo(int32_t level);
  void GoToOptionsWindow();

  // Options.
  void MusicVolumeDown();
  void MusicVolumeUp();
  void SoundVolumeDown();
  void SoundVolumeUp();
  void ToggleFullscreen();

  // Help tabs.
  void HelpWindowControls();
  void HelpWindowScoring();
  void HelpWindowPowerups();
  void HelpWindowSpecialBricks();
  void disableHelpSubScreen();

  // Level selection and information.
  void SetLevelInfo();
  void nextLevelSelectorWindow();
  void previousLevelSelectorWindow();
  void NextLevel();
  void PreviousLevel();
  void StartGame();

  // The player's own levels (MainMenu46MyLevels.cpp), in place of the
  // selector's pages; a row plays its file and comes back here.
  void GoToMyLevels();
  void PlayMyLevel(int32_t row);
  void nextMyLevelsPage();
  void previousMyLevelsPage();

  // Switches and leaving.
  void SetMusic();
  void SetSound();
  void Quit();

  MenuScreen currentScreen() const { return _currentScreen; }
  MenuHelpScreen currentHelpScreen() const { return _currentHelpScreen; }
  int32_t levelNumber() const { return _levelNumber; }
  int32_t levelSelectorWindow() const { return _levelSelectorWindow; }
  const std::vector<MyLevel>& myLevels() const { return _myLevels; }
  int32_t myLevelsPage() const { return _myLevelsPage; }
  bool swiping() const { return _swiping; }
  bool musicOn() const { return _musicOn; }
  bool soundOn() const { return _soundOn; }
  int musicVolume() const { return _musicVolume; }
  int soundVolume() const { return _soundVolume; }

  // The level catalogue, filled when the menu is created (entry N is level
  // N; entry 0 stays empty).
  std::vector<std::string> levelNames;
  std::vector<std::string> levelDescriptions;
  std::vector<int32_t> levelGoldScoreLimits;

  // Sound.
  AudioSource* menuMusicSource = nullptr;
  AudioClip* menuSelectSound = nullptr;

  // Screens.
  Animator* titleGraphicsAnimator = nullptr;
  Animator* mainMenuButtonAnimator = nullptr;
  Animator* versionAnimator = nullptr;
  Animator* levelSelectorAnimator = nullptr;
  Animator* levelSelectorAnimatorNoGraphics = nullptr;
  Animator* levelInfoAnimator = nullptr;
  Animator* helpWindowAnimator = nullptr;
  Animator* infoWindowAnimator = nullptr;
  Animator* optionsWindowAnimator = nullptr;

  // Options window.
  Text* musicVolumeText = nullptr;
  Text* soundVolumeText = nullptr;
  Text* fullscreenText = nullptr;

  // Help window.
  Animator* helpControlsAnimator = nullptr;
  Animator* helpScoringAnimator = nullptr;
  Animator* helpPowerupsAnimator = nullptr;
  Animator* helpSpecialBricksAnimator = nullptr;
  GameObject* helpControlsButton = nullptr;
  GameObject* helpScoringButton = nullptr;
  GameObject* helpPowerupsButton = nullptr;
  GameObject* helpSpecialBricksButton = nullptr;
  Sprite* greenButtonEnabled = nullptr;
  Sprite* greenButtonDisabled = nullptr;

  // Switches.
  Image* soundButton = nullptr;
  Image* musicButton = nullptr;
  Sprite* soundEnabled = nullptr;
  Sprite* soundDisabled = nullptr;
  Sprite* musicEnabled = nullptr;
  Sprite* musicDisabled = nullptr;

  // Level selector.
  std::vector<GameObject*> levelButtons;  // entry N is level N's button
  Sprite* level0Stars = nullptr;
  Sprite* level1Star = nullptr;
  Sprite* level2Stars = nullptr;
  Sprite* level3Stars = nullptr;
  Sprite* levelLocked = nullptr;
  Image* levelPage = nullptr;
  Sprite* levelPage1 = nullptr;
  Sprite* levelPage2 = nullptr;
  GameObject* nextButton = nullptr;
  GameObject* previousButton = nullptr;
  Animator* levels1to10Animator = nullptr;
  Animator* levels11to20Animator = nullptr;

  // My levels: one page of rows, each a button with the level's name, its
  // hi-score or what is wrong with it, and its stars.
  Animator* myLevelsAnimator = nullptr;
  std::vector<GameObject*> myLevelRows;
  std::vector<Text*> myLevelNames;
  std::vector<Text*> myLevelDetails;
  std::vector<Image*> myLevelStars;
  Sprite* myLevelPlayable = nullptr;
  Sprite* myLevelBroken = nullptr;
  Text* myLevelsHint = nullptr;  // an empty or unreadable folder says so here
  Text* myLevelsPageText = nullptr;
  GameObject* myLevelsPreviousButton = nullptr;
  GameObject* myLevelsNextButton = nullptr;

  // Level information.
  Text* levelHeader = nullptr;
  Text* levelDescription = nullptr;
  Text* levelScore = nullptr;
  Text* levelTargetScore = nullptr;
  Text* levelFinishedTimes = nullptr;
  Image* levelScreenshot = nullptr;
  Image* levelStars = nullptr;
  std::vector<Sprite*> levelScreenshots;  // entry N is level N's picture
  Sprite* stars0 = nullptr;
  Sprite* stars1 = nullptr;
  Sprite* stars2 = nullptr;
  Sprite* stars3 = nullptr;
  GameObject* previousLevelButton = nullptr;
  GameObject* nextLevelButton = nullptr;

  // Arrow looks, shared by the page arrows and the level arrows.
  Sprite* nextEnabled = nullptr;
  Sprite* nextDisabled = nullptr;
  Sprite* previousEnabled = nullptr;
  Sprite* previousDisabled = nullptr;

 private:
  void fillLevelCatalogue();
  void decorateLevelButtons();
  void applySwitchLooks();
  void PlayMenuSelectSound();

  void readOptions();
  void applyVolumes();
  void showOptions();
  void stepVolume(int& volume, const char* key, int steps);
  // F11 changes full screen behind the options' back.
  void followFullscreen();

  // My levels.
  void readMyLevels();
  void showMyLevelsPage();
  int32_t myLevelsPageCount() const;
  void openMyLevelsOnReturn();

  void backKey();
  void examineTouch(const Touch& t);
  void swipe(float dx);

  // The three title views, always in this order.
  void fireTitleViews(std::string_view trigger);
  Animator* helpAnimator(MenuHelpScreen screen) const;
  GameObject* helpTab(MenuHelpScreen screen) const;
  void showHelpSubScreen(MenuHelpScreen screen);

  SettingsStore& store() const;

  AudioSource* _audioSource = nullptr;
  bool _musicOn = true;
  bool _soundOn = true;
  MenuScreen _currentScreen = MenuScreen::MainMenu;
  MenuHelpScreen _currentHelpScreen = MenuHelpScreen::Controls;
  int32_t _levelNumber = 1;
  int32_t _levelSelectorWindow = 1;
  Touch touch;  // the touch being examined this frame
  bool _swiping = false;
  Vec2 _swipeStartPosition;
  int32_t _musicVolume = kMaxVolume;
  int32_t _soundVolume = kMaxVolume;
  bool _shownFullscreen = false;
  std::vector<MyLevel> _myLevels;
  std::string _myLevelsError;
  int32_t _myLevelsPage = 0;  // from 0
  size_t _focusedLevel = 0;   // the level whose row the focus ring starts on
};

// Small helpers the menu's files share.
namespace menu_ui {
void fire(Animator* animator, std::string_view trigger);
// A button object's interactable state and the sprite on its image.
void setButtonLook(GameObject* button, bool interactable, Sprite* sprite);
void showSprite(Image* image, Sprite* sprite);
void showText(Text* text, std::string value);
}  // namespace menu_ui

}  // namespace bb
