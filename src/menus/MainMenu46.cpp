/*
 * Sets the menu up from the stored settings and picks the screen it opens on. onCreate runs its
 * store steps first, because the looks of the level buttons and switches are worked out from what
 * the store holds. onStart then chooses between the level information, the player's own levels and
 * the title, partly from the screen that onCreate left in _currentScreen, so the two must run in
 * that order. describe ties members to string names, and the menu_ui helpers pass over a null
 * target, so the menu's files can hand them scene elements that were left unset.
 */
#include "menus/MainMenu46.h"

#include "menus/MedalMigration.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/LevelCatalogue.h"
#include "progress/ProgressKeys.h"

namespace bb {

namespace {
// One more than the number of levels, so that level N sits at index N and the last level still
// fits; index 0 is a spare.
constexpr size_t kCatalogueEntries = kLevelCount + 1;
constexpr char kBringToView[] = "BringToView";
}  // namespace

namespace menu_ui {

// A null animator is skipped, so a screen without one changes state with no animation and no
// crash.
void fire(Animator* animator, std::string_view trigger) {
  if (animator) animator->setTrigger(trigger);
}

// Sets both halves of a button's look in one call. An object without a Button component still gets
// its sprite, and one without an Image still gets its interactable state.
void setButtonLook(GameObject* button, bool interactable, Sprite* sprite) {
  if (!button) return;
  if (auto* b = button->getComponent<Button>()) b->setInteractable(interactable);
  showSprite(button->getComponent<Image>(), sprite);
}

// Only the image is checked. A null sprite is handed on to setSprite, as happens when a level has
// no screenshot.
void showSprite(Image* image, Sprite* sprite) {
  if (image) image->setSprite(sprite);
}

// Takes the string by value so that a temporary built by the caller can be moved on into setText.
void showText(Text* text, std::string value) {
  if (text) text->setText(std::move(value));
}

}  // namespace menu_ui

// Gives the three lists their full length up front, since fillLevelCatalogue assigns by index and
// never grows them. The gold limits start at 0.
MainMenu46::MainMenu46()
    : levelNames(kCatalogueEntries), levelDescriptions(kCatalogueEntries), levelGoldScoreLimits(kCatalogueEntries, 0) {}

// Pairs each string with a member pointer, so renaming a member in C++ leaves its registered name
// alone, while changing a string breaks whatever looks the member up by it.
void MainMenu46::describe(ClassBuilder<MainMenu46>& c) {
  // The enum names further down stand in declaration order, MainMenu at 0 through MyLevels at 6,
  // and a new enum value needs its name at the same position. The working state touch,
  // _shownFullscreen, _myLevels, _myLevelsError and _focusedLevel is not registered.
  c.field("levelNames", &MainMenu46::levelNames)
      .field("levelDescriptions", &MainMenu46::levelDescriptions)
      .field("levelGoldScoreLimits", &MainMenu46::levelGoldScoreLimits)
      .field("menuMusicSource", &MainMenu46::menuMusicSource)
      .field("menuSelectSound", &MainMenu46::menuSelectSound)
      .field("titleGraphicsAnimator", &MainMenu46::titleGraphicsAnimator)
      .field("mainMenuButtonAnimator", &MainMenu46::mainMenuButtonAnimator)
      .field("versionAnimator", &MainMenu46::versionAnimator)
      .field("levelSelectorAnimator", &MainMenu46::levelSelectorAnimator)
      .field("levelSelectorAnimatorNoGraphics", &MainMenu46::levelSelectorAnimatorNoGraphics)
      .field("levelInfoAnimator", &MainMenu46::levelInfoAnimator)
      .field("helpWindowAnimator", &MainMenu46::helpWindowAnimator)
      .field("infoWindowAnimator", &MainMenu46::infoWindowAnimator)
      .field("optionsWindowAnimator", &MainMenu46::optionsWindowAnimator)
      .field("musicVolumeText", &MainMenu46::musicVolumeText)
      .field("soundVolumeText", &MainMenu46::soundVolumeText)
      .field("fullscreenText", &MainMenu46::fullscreenText)
      .field("helpControlsAnimator", &MainMenu46::helpControlsAnimator)
      .field("helpScoringAnimator", &MainMenu46::helpScoringAnimator)
      .field("helpPowerupsAnimator", &MainMenu46::helpPowerupsAnimator)
      .field("helpSpecialBricksAnimator", &MainMenu46::helpSpecialBricksAnimator)
      .field("helpControlsButton", &MainMenu46::helpControlsButton)
      .field("helpScoringButton", &MainMenu46::helpScoringButton)
      .field("helpPowerupsButton", &MainMenu46::helpPowerupsButton)
      .field("helpSpecialBricksButton", &MainMenu46::helpSpecialBricksButton)
      .field("greenButtonEnabled", &MainMenu46::greenButtonEnabled)
      .field("greenButtonDisabled", &MainMenu46::greenButtonDisabled)
      .field("soundButton", &MainMenu46::soundButton)
      .field("musicButton", &MainMenu46::musicButton)
      .field("soundEnabled", &MainMenu46::soundEnabled)
      .field("soundDisabled", &MainMenu46::soundDisabled)
      .field("musicEnabled", &MainMenu46::musicEnabled)
      .field("musicDisabled", &MainMenu46::musicDisabled)
      .field("levelButtons", &MainMenu46::levelButtons)
      .field("level0Stars", &MainMenu46::level0Stars)
      .field("level1Star", &MainMenu46::level1Star)
      .field("level2Stars", &MainMenu46::level2Stars)
      .field("level3Stars", &MainMenu46::level3Stars)
      .field("levelLocked", &MainMenu46::levelLocked)
      .field("levelPage", &MainMenu46::levelPage)
      .field("levelPage1", &MainMenu46::levelPage1)
      .field("levelPage2", &MainMenu46::levelPage2)
      .field("nextButton", &MainMenu46::nextButton)
      .field("previousButton", &MainMenu46::previousButton)
      .field("levels1to10Animator", &MainMenu46::levels1to10Animator)
      .field("levels11to20Animator", &MainMenu46::levels11to20Animator)
      .field("myLevelsAnimator", &MainMenu46::myLevelsAnimator)
      .field("myLevelRows", &MainMenu46::myLevelRows)
      .field("myLevelNames", &MainMenu46::myLevelNames)
      .field("myLevelDetails", &MainMenu46::myLevelDetails)
      .field("myLevelStars", &MainMenu46::myLevelStars)
      .field("myLevelPlayable", &MainMenu46::myLevelPlayable)
      .field("myLevelBroken", &MainMenu46::myLevelBroken)
      .field("myLevelsHint", &MainMenu46::myLevelsHint)
      .field("myLevelsPageText", &MainMenu46::myLevelsPageText)
      .field("myLevelsPreviousButton", &MainMenu46::myLevelsPreviousButton)
      .field("myLevelsNextButton", &MainMenu46::myLevelsNextButton)
      .field("levelHeader", &MainMenu46::levelHeader)
      .field("levelDescription", &MainMenu46::levelDescription)
      .field("levelScore", &MainMenu46::levelScore)
      .field("levelTargetScore", &MainMenu46::levelTargetScore)
      .field("levelFinishedTimes", &MainMenu46::levelFinishedTimes)
      .field("levelScreenshot", &MainMenu46::levelScreenshot)
      .field("levelStars", &MainMenu46::levelStars)
      .field("levelScreenshots", &MainMenu46::levelScreenshots)
      .field("stars0", &MainMenu46::stars0)
      .field("stars1", &MainMenu46::stars1)
      .field("stars2", &MainMenu46::stars2)
      .field("stars3", &MainMenu46::stars3)
      .field("previousLevelButton", &MainMenu46::previousLevelButton)
      .field("nextLevelButton", &MainMenu46::nextLevelButton)
      .field("nextEnabled", &MainMenu46::nextEnabled)
      .field("nextDisabled", &MainMenu46::nextDisabled)
      .field("previousEnabled", &MainMenu46::previousEnabled)
      .field("previousDisabled", &MainMenu46::previousDisabled)
      .field("_audioSource", &MainMenu46::_audioSource)
      .field("_musicOn", &MainMenu46::_musicOn)
      .field("_soundOn", &MainMenu46::_soundOn)
      .enumField("_currentScreen", &MainMenu46::_currentScreen,
                 {"MainMenu", "LevelSelect", "LevelInfo", "HelpScreen", "InfoScreen", "OptionsScreen", "MyLevels"})
      .enumField("_currentHelpScreen", &MainMenu46::_currentHelpScreen,
                 {"Controls", "Scoring", "Powerups", "SpecialBricks"})
      .field("_levelNumber", &MainMenu46::_levelNumber)
      .field("_levelSelectorWindow", &MainMenu46::_levelSelectorWindow)
      .field("_swiping", &MainMenu46::_swiping)
      .field("_swipeStartPosition", &MainMenu46::_swipeStartPosition)
      .field("_musicVolume", &MainMenu46::_musicVolume)
      .field("_soundVolume", &MainMenu46::_soundVolume)
      .field("_myLevelsPage", &MainMenu46::_myLevelsPage);

  // The operations that can be called by name. GoToLevelInfo and PlayMyLevel take a number, a
  // level and a row on the page; the others take nothing. Internal steps such as backKey and
  // openMyLevelsOnReturn stay out.
  c.method("GoToLevelSelect", &MainMenu46::GoToLevelSelect)
      .method("GoToMainMenu", &MainMenu46::GoToMainMenu)
      .method("GoToHelpWindow", &MainMenu46::GoToHelpWindow)
      .method("GoToInfoWindow", &MainMenu46::GoToInfoWindow)
      .method("GoToLevelInfo", &MainMenu46::GoToLevelInfo)
      .method("GoToOptionsWindow", &MainMenu46::GoToOptionsWindow)
      .method("MusicVolumeDown", &MainMenu46::MusicVolumeDown)
      .method("MusicVolumeUp", &MainMenu46::MusicVolumeUp)
      .method("SoundVolumeDown", &MainMenu46::SoundVolumeDown)
      .method("SoundVolumeUp", &MainMenu46::SoundVolumeUp)
      .method("ToggleFullscreen", &MainMenu46::ToggleFullscreen)
      .method("HelpWindowControls", &MainMenu46::HelpWindowControls)
      .method("HelpWindowScoring", &MainMenu46::HelpWindowScoring)
      .method("HelpWindowPowerups", &MainMenu46::HelpWindowPowerups)
      .method("HelpWindowSpecialBricks", &MainMenu46::HelpWindowSpecialBricks)
      .method("disableHelpSubScreen", &MainMenu46::disableHelpSubScreen)
      .method("SetLevelInfo", &MainMenu46::SetLevelInfo)
      .method("nextLevelSelectorWindow", &MainMenu46::nextLevelSelectorWindow)
      .method("previousLevelSelectorWindow", &MainMenu46::previousLevelSelectorWindow)
      .method("NextLevel", &MainMenu46::NextLevel)
      .method("PreviousLevel", &MainMenu46::PreviousLevel)
      .method("StartGame", &MainMenu46::StartGame)
      .method("GoToMyLevels", &MainMenu46::GoToMyLevels)
      .method("PlayMyLevel", &MainMenu46::PlayMyLevel)
      .method("nextMyLevelsPage", &MainMenu46::nextMyLevelsPage)
      .method("previousMyLevelsPage", &MainMenu46::previousMyLevelsPage)
      .method("SetMusic", &MainMenu46::SetMusic)
      .method("SetSound", &MainMenu46::SetSound)
      .method("Quit", &MainMenu46::Quit);
}

// The store service has to be in place before onCreate runs, because its pointer is dereferenced
// here without a check.
SettingsStore& MainMenu46::store() const { return *services().store; }

// Copies the shared catalogue into the menu's own lists, which SetLevelInfo reads later. The loops
// run from 1 to kLevelCount inclusive, leaving entry 0 as the constructor made it.
void MainMenu46::fillLevelCatalogue() {
  const LevelCatalogue& catalogue = levelCatalogue();
  for (int n = 1; n <= kLevelCount; ++n) levelNames[n] = catalogue.levelNames[n];
  for (int n = 1; n <= kLevelCount; ++n) levelDescriptions[n] = catalogue.levelDescriptions[n];
  for (int n = 1; n <= kLevelCount; ++n) levelGoldScoreLimits[n] = catalogue.levelGoldScoreLimits[n];
}

// The order matters: catalogue, level 1 and medals come first, then the looks drawn from them, and
// the jump to another screen last, once everything it may show is ready.
void MainMenu46::onCreate() {
  fillLevelCatalogue();
  // Level 1 is always open. No save of its own: the next save takes it along.
  store().setInt(levelKey(1), 1);
  // Has to come before decorateLevelButtons, which picks each unlocked level's star sprite from
  // its stored medal.
  migrateMedals(store());
  // Runs after level 1's key is written, so that the first button is judged by the new value and
  // not by an empty store.
  decorateLevelButtons();
  // The source on the menu's own object, separate from menuMusicSource, which the scene assigns
  // and which carries the music.
  _audioSource = gameObject().getComponent<AudioSource>();

  // Both switches are read before applySwitchLooks and before the music starts, as the steps below
  // depend on them.
  _musicOn = isSwitchOnInMenu(store(), kMusicKey);
  _soundOn = isSwitchOnInMenu(store(), kSoundKey);
  applySwitchLooks();
  readOptions();
  // With the switch off, or no source assigned, the menu opens in silence.
  if (_musicOn && menuMusicSource) menuMusicSource->play();

  // Set before the check below, so that GoToLevelSelect sets out from the title. If no request is
  // found, this value tells onStart that the title is still to be shown.
  _currentScreen = MenuScreen::MainMenu;
  // A finished level asked for the level selection.
  if (store().hasKey(kInitialScreenKey) && store().getString(kInitialScreenKey) == kLevelSelectScreen) {
    // The request counts once. Without the delete and the save, later visits to the menu would
    // jump to the level selection again. A key holding some other value is left as it is.
    store().deleteKey(kInitialScreenKey);
    store().save();
    GoToLevelSelect();
  }
}

// The first match wins. A stored level to load comes before a return from one of the player's own
// levels, and the plain title comes last. If onCreate already went to the level selection, only
// the stored level can still move the menu on.
void MainMenu46::onStart() {
  if (store().hasKey(kLoadLevelKey)) {
    // The key holds the build index of the level the player came from.
    GoToLevelInfo(levelOfBuildIndex(store().getInt(kLoadLevelKey)));
  } else if (_currentScreen == MenuScreen::MainMenu && scene().returnedFrom()) {
    // The condition above has just shown that returnedFrom() is not null, which the call relies on
    // when it dereferences it.
    openMyLevelsOnReturn();
  } else if (_currentScreen == MenuScreen::MainMenu) {
    // When creation already moved on to the level selection, the title
    // stays out of sight.
    fireTitleViews(kBringToView);
  }
  // The help window opens on its first tab.
  menu_ui::fire(helpControlsAnimator, kBringToView);
}

// Takes the trigger as a parameter so that the same three views can be brought in or sent away
// together, and no caller can forget one of them.
void MainMenu46::fireTitleViews(std::string_view trigger) {
  menu_ui::fire(titleGraphicsAnimator, trigger);
  menu_ui::fire(mainMenuButtonAnimator, trigger);
  menu_ui::fire(versionAnimator, trigger);
}

}  // namespace bb
