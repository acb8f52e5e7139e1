/*
 * Runs the older menu from its start to its title window. The start adjusts the stored progress,
 * copies the level texts in, finds the sounds and may open a window that a level scene asked for.
 * After that a frame just notes the back key, while an interface pass measures the screen and skin
 * into a Pass and draws the windows whose flags are set. The buttons change those same flags, so a
 * click steers the tests later in the pass and those of the next one. A pending back press goes to
 * the first window that asks for it through orBack.
 */
#include "legacy/MainMenu.h"

#include <vector>

#include "legacy/LegacyMenuProgress.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/imgui/ImguiContext.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"
#include "progress/LevelCatalogue.h"
#include "progress/ProgressKeys.h"

namespace bb {
namespace {
constexpr int kQuitWaitMs = 50;
constexpr char kVersionText[] = "v2.0";
constexpr float kButtonInset = 5.5f;
}  // namespace

// Indexed by level number, so entry 0 stays unused; the 31 entries reach past the 15 levels that
// the start fills in.
MainMenu::MainMenu()
    : levelNames(kCatalogueEntries), levelDescriptions(kCatalogueEntries), levelGoldScoreLimits(kCatalogueEntries, 0) {}

// Private state such as levelSelect and _backPressed is listed too, which works because this is a
// member of the class.
void MainMenu::describe(ClassBuilder<MainMenu>& c) {
  c.field("androidBuild", &MainMenu::androidBuild)
      .field("debug", &MainMenu::debug)
      .field("clear", &MainMenu::clear)
      .field("customSkin", &MainMenu::customSkin)
      .field("gameTitle", &MainMenu::gameTitle)
      .field("playButton", &MainMenu::playButton)
      .field("helpButton", &MainMenu::helpButton)
      .field("infoButton", &MainMenu::infoButton)
      .field("quitButton", &MainMenu::quitButton)
      .field("musicUnmuted", &MainMenu::musicUnmuted)
      .field("musicMuted", &MainMenu::musicMuted)
      .field("soundUnmuted", &MainMenu::soundUnmuted)
      .field("soundMuted", &MainMenu::soundMuted)
      .field("homeButton", &MainMenu::homeButton)
      .field("prevMenuButton", &MainMenu::prevMenuButton)
      .field("nextButton", &MainMenu::nextButton)
      .field("nextUnavButton", &MainMenu::nextUnavButton)
      .field("prevButton", &MainMenu::prevButton)
      .field("prevUnavButton", &MainMenu::prevUnavButton)
      .field("lvlPage1Button", &MainMenu::lvlPage1Button)
      .field("lvlPage2Button", &MainMenu::lvlPage2Button)
      .field("lvlButtonNoStars", &MainMenu::lvlButtonNoStars)
      .field("lvlButtonOneStar", &MainMenu::lvlButtonOneStar)
      .field("lvlButtonTwoStars", &MainMenu::lvlButtonTwoStars)
      .field("lvlButtonThreeStars", &MainMenu::lvlButtonThreeStars)
      .field("lvlButtonLocked", &MainMenu::lvlButtonLocked)
      .field("noStars", &MainMenu::noStars)
      .field("oneStar", &MainMenu::oneStar)
      .field("twoStars", &MainMenu::twoStars)
      .field("threeStars", &MainMenu::threeStars)
      .field("playLvlButton", &MainMenu::playLvlButton)
      .field("levelSelect", &MainMenu::levelSelect)
      .field("levelInfo", &MainMenu::levelInfo)
      .field("help", &MainMenu::help)
      .field("info", &MainMenu::info)
      .field("selectedLevel", &MainMenu::selectedLevel)
      .field("lvlSelectorPage", &MainMenu::lvlSelectorPage)
      .field("musicOn", &MainMenu::musicOn)
      .field("soundOn", &MainMenu::soundOn)
      .field("menuMusic", &MainMenu::menuMusic)
      .field("plonk", &MainMenu::plonk)
      .field("_buttonWidth", &MainMenu::_buttonWidth)
      .field("_buttonHeight", &MainMenu::_buttonHeight)
      .field("_backPressed", &MainMenu::_backPressed)
      .field("levelNames", &MainMenu::levelNames)
      .field("levelDescriptions", &MainMenu::levelDescriptions)
      .field("levelGoldScoreLimits", &MainMenu::levelGoldScoreLimits);
}

// The pointer is followed without a test, so a store has to be in place before the menu starts or
// draws.
SettingsStore& MainMenu::store() const { return *services().store; }

// Overwrites whatever entries 1 to 15 held; the others keep their value. It relies on the lists
// being long enough for index 15.
void MainMenu::fillLegacyCatalogue() {
  const LevelCatalogue& catalogue = legacyLevelCatalogue();
  for (int n = 1; n <= kLegacyLevelCount; ++n) {
    levelNames[n] = catalogue.levelNames[n];
    levelDescriptions[n] = catalogue.levelDescriptions[n];
    levelGoldScoreLimits[n] = catalogue.levelGoldScoreLimits[n];
  }
}

void MainMenu::onStart() {
  applyLegacyMenuStart(store(), clear, debug);
  fillLegacyCatalogue();

  // The order of the audio sources on the object decides their role: the first is the music, the
  // second the click. A missing one leaves a null pointer, which the callers test for, so the menu
  // just stays silent.
  const std::vector<AudioSource*> sources = gameObject().getComponents<AudioSource>();
  menuMusic = sources.size() > 0 ? sources[0] : nullptr;
  plonk = sources.size() > 1 ? sources[1] : nullptr;
  // Unlike the retained-UI menu, a switch holding anything but "on" is off.
  musicOn = isSwitchOnInLegacyMenu(store(), kMusicKey);
  soundOn = isSwitchOnInLegacyMenu(store(), kSoundKey);
  if (musicOn && menuMusic) menuMusic->play();

  // A whole-number division: a width of 1366 gives 136, less 5.5 is 130.5. It is worked out at the
  // start and not per pass, unlike the other measures, and sizes the back button of the text
  // windows.
  _buttonWidth = _buttonHeight = static_cast<float>(services().screen.width / 10) - kButtonInset;

  // A level scene hands over which window opens: -1 the level selector,
  // a level's build index that level's information.
  levelSelect = false;
  levelInfo = false;
  if (store().hasKey(kLoadLevelKey)) {
    const int32_t value = store().getInt(kLoadLevelKey);
    if (value == -1) {
      levelSelect = true;
    } else {
      selectedLevel = levelOfBuildIndex(value);
      levelInfo = true;
    }
    // The hand-over counts once: if the key stayed, the next start would open the same window
    // again.
    store().deleteKey(kLoadLevelKey);
    store().save();
  }
}

void MainMenu::onFrame() {
  const Input* input = services().input;
  if (!input) return;
  // Release is handled before press, so when both arrive in one frame the press is kept. A press
  // stays pending over several frames until a window answers it or the key is let go.
  if (input->keyUp(Key::Escape)) _backPressed = false;
  if (input->keyDown(Key::Escape)) _backPressed = true;
}

// Clearing the flag here matters because several windows can be drawn in one pass: going back from
// the level information opens the selector right after it, which would otherwise answer the same
// press and close again.
bool MainMenu::orBack(bool clicked) {
  if (!clicked && !_backPressed) return false;
  _backPressed = false;
  return true;
}

void MainMenu::playPlonk() {
  if (soundOn && plonk) plonk->play();
}

bool MainMenu::unlocked(int level) const {
  // The first level is always open; there is no level 0.
  return level == 1 || (level > 1 && isUnlocked(store(), level));
}

void MainMenu::onInterface(ImguiContext& gui) {
  // The skin has to be chosen first, since the borders copied into the Pass below are read from
  // it.
  gui.useSkin(customSkin);
  ImguiSkin& skin = gui.skin();
  const Screen screen = gui.screen();
  Pass p{gui,
         skin,
         static_cast<float>(screen.width),
         static_cast<float>(screen.height),
         screen.width,
         screen.height,
         static_cast<float>(skin.window().border.left),
         static_cast<float>(skin.window().border.right),
         static_cast<float>(skin.window().border.top),
         static_cast<float>(skin.window().border.bottom),
         static_cast<float>(skin.box().border.left),
         static_cast<float>(skin.box().border.right),
         static_cast<float>(skin.box().border.top),
         static_cast<float>(skin.box().border.bottom)};
  // Set anew on each pass from the current height, rounded down: 720 pixels give 72 for buttons
  // and 25 for boxes.
  skin.button().fontSize = p.hi / 10;
  skin.box().fontSize = p.hi / 28;

  // Each window is tested in turn, so a button that opens another window
  // shows it within the same pass, as the old screen did.
  const Rect whole{5, 5, p.w - 10, p.h - 10};
  // The order of these tests decides when a change shows. The title comes first, so what it opens
  // appears at once, while a return to the title waits for the next pass. The selector comes last,
  // so a level picked there also appears on the next pass.
  if (!levelSelect && !levelInfo && !help && !info) gui.window(0, whole, [&](int) { titleWindow(p); });
  if (info) gui.window(0, whole, [&](int) { textWindow(p, "About the game", aboutText(), info); });
  if (help) gui.window(0, whole, [&](int) { textWindow(p, "How to play?", helpText(), help); });
  if (levelInfo) gui.window(0, whole, [&](int) { levelInfoWindow(p); });
  if (levelSelect) gui.window(0, whole, [&](int) { levelSelectorWindow(p); });
}

void MainMenu::titleWindow(Pass& p) {
  ImguiContext& gui = p.gui;
  gui.label({p.bl, p.bt, p.w - 3 * p.bl, static_cast<float>(p.hi / 2) - p.bt}, gameTitle, "EmptyLabel");

  // The box is half the screen wide and five button units across. On 1280 by 720, s is 128 and the
  // box starts at x 320; four buttons from column 0.5 fill 384 to 896, and the two below from
  // column 1.5 are centred as well.
  const float s = static_cast<float>(p.wi / 2) / 5;
  const Rect box{static_cast<float>(p.wi / 4), static_cast<float>(p.hi / 2), static_cast<float>(p.wi / 2), 2 * s + 10};
  gui.box(box);
  // The first custom style is reached by index, so an empty list must be ruled out before it is
  // touched.
  if (!p.skin.customStyles().empty()) p.skin.customStyles()[0].normal.textColor = {0, 0, 0, 1};
  gui.label({box.x, box.y + box.h + 10, box.w, 30}, kVersionText, "EmptyLabel");

  const auto at = [&](float column, float row) { return Rect{box.x + column * s, box.y + 5 + row * s, s, s}; };
  if (gui.button(at(0.5f, 0), playButton)) {
    playPlonk();
    levelSelect = true;
  }
  if (gui.button(at(1.5f, 0), helpButton)) {
    playPlonk();
    help = true;
  }
  if (gui.button(at(2.5f, 0), infoButton)) {
    playPlonk();
    info = true;
  }
  // The back key on the title quits.
  if (orBack(gui.button(at(3.5f, 0), quitButton))) {
    // The click is started ahead of the blocking wait; after it, no time would be left to hear it
    // before the quit.
    playPlonk();
    services().app->blockingWait(kQuitWaitMs);
    services().app->quit();
  }

  if (gui.button(at(1.5f, 1), musicOn ? musicUnmuted : musicMuted)) {
    playPlonk();
    musicOn = !musicOn;
    // The choice is stored even when there is no music source to start or stop.
    storeSwitch(store(), kMusicKey, musicOn);
    if (menuMusic) {
      if (musicOn) {
        menuMusic->play();
      } else {
        menuMusic->stop();
      }
    }
  }
  // The switch changes first, so switching sound off is silent and
  // switching it on is heard.
  if (gui.button(at(2.5f, 1), soundOn ? soundUnmuted : soundMuted)) {
    soundOn = !soundOn;
    playPlonk();
    storeSwitch(store(), kSoundKey, soundOn);
  }
}

}  // namespace bb
