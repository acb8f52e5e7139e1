#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/imgui/ImguiBehaviour.h"

namespace bb {

class AudioSource;
class ImguiContext;
class ImguiSkin;
class SettingsStore;
class Sprite;

// The older main menu, drawn with the immediate-mode interface: on every
// interface pass one full-screen window laid out in screen pixels. It can
// stand in the menu scene instead of MainMenu46 (the program's
// --legacy-menu), with the same level scenes and settings keys, for the
// first 15 levels. Which window shows follows four flags: none set is the
// title window, then the information, help, level-information and level
// selector windows.
//
// Its work is split by concern: MainMenu.cpp (start, the back key, the
// pass and the title window), MainMenuLevels.cpp (level selector and level
// information) and MainMenuTexts.cpp (help and information windows).
//
// Scene-set fields:
//   androidBuild   bool    false   the phone wording of the help text
//   debug          bool    false   unlocks levels 1 to 15, no re-locking
//   clear          bool    false   deletes every stored setting at start
//   customSkin     string  ""      the skin of every window; it needs a style
//                                  named "EmptyLabel" as its first custom one
//   gameTitle .. playLvlButton     sprites of the title, the buttons, the
//                                  level buttons and the star rows
class MainMenu : public ImguiBehaviour {
 public:
  static constexpr int kCatalogueEntries = 31;

  MainMenu();
  static void describe(ClassBuilder<MainMenu>& c);

  bool androidBuild = false;
  bool debug = false;
  bool clear = false;
  std::string customSkin;
  Sprite* gameTitle = nullptr;
  Sprite* playButton = nullptr;
  Sprite* helpButton = nullptr;
  Sprite* infoButton = nullptr;
  Sprite* quitButton = nullptr;
  Sprite* musicUnmuted = nullptr;
  Sprite* musicMuted = nullptr;
  Sprite* soundUnmuted = nullptr;
  Sprite* soundMuted = nullptr;
  Sprite* homeButton = nullptr;
  Sprite* prevMenuButton = nullptr;
  Sprite* nextButton = nullptr;
  Sprite* nextUnavButton = nullptr;
  Sprite* prevButton = nullptr;
  Sprite* prevUnavButton = nullptr;
  Sprite* lvlPage1Button = nullptr;
  Sprite* lvlPage2Button = nullptr;
  Sprite* lvlButtonNoStars = nullptr;
  Sprite* lvlButtonOneStar = nullptr;
  Sprite* lvlButtonTwoStars = nullptr;
  Sprite* lvlButtonThreeStars = nullptr;
  Sprite* lvlButtonLocked = nullptr;
  Sprite* noStars = nullptr;
  Sprite* oneStar = nullptr;
  Sprite* twoStars = nullptr;
  Sprite* threeStars = nullptr;
  Sprite* playLvlButton = nullptr;

  // The legacy catalogue: entries 1 to 15 are filled when the menu starts.
  std::vector<std::string> levelNames;
  std::vector<std::string> levelDescriptions;
  std::vector<int32_t> levelGoldScoreLimits;

  // Which window shows; all four false is the title window.
  bool isLevelSelect() const { return levelSelect; }
  bool isLevelInfo() const { return levelInfo; }
  bool isHelp() const { return help; }
  bool isInfo() const { return info; }
  int32_t level() const { return selectedLevel; }
  int32_t page() const { return lvlSelectorPage; }
  bool isMusicOn() const { return musicOn; }
  bool isSoundOn() const { return soundOn; }

  void onStart() override;
  void onFrame() override;
  void onInterface(ImguiContext& gui) override;

 private:
  // The window layouts read the skin's window and box borders and the
  // screen size; `gui` is the pass.
  struct Pass {
    ImguiContext& gui;
    ImguiSkin& skin;
    float w, h;            // screen size
    int wi, hi;            // the same, for the integer divisions
    float bl, br, bt, bb;  // window style borders
    float xl, xr, xt, xb;  // box style borders
  };

  void playPlonk();
  // For the buttons the back key also presses: true when `clicked` or when
  // the back key went down and no window has answered it yet, which then
  // consumes it.
  bool orBack(bool clicked);
  SettingsStore& store() const;
  void fillLegacyCatalogue();
  bool unlocked(int level) const;

  void titleWindow(Pass& p);
  void levelSelectorWindow(Pass& p);
  void levelButton(Pass& p, int level, Rect rect, float c);
  void levelInfoWindow(Pass& p);
  void textWindow(Pass& p, const char* heading, const std::string& text, bool& shown);
  std::string helpText() const;
  static const char* aboutText();

  bool levelSelect = false;
  bool levelInfo = false;
  bool help = false;
  bool info = false;
  int32_t selectedLevel = 0;
  int32_t lvlSelectorPage = 1;
  bool musicOn = true;
  bool soundOn = true;
  AudioSource* menuMusic = nullptr;
  AudioSource* plonk = nullptr;
  float _buttonWidth = 0;
  float _buttonHeight = 0;
  bool _backPressed = false;
};

}  // namespace bb
