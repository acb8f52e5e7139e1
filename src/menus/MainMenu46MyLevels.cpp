// The player's own levels: the level files of their folder, a page of rows
// at a time in the level selector's panel. A row plays its file in the real
// level scaffold; the level's ways back return here.
#include <algorithm>
#include <string>

#include "menus/MainMenu46.h"
#include "platform/core/LevelFiles.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/LevelFileKeys.h"
#include "progress/PlayLevelFile.h"

namespace bb {

namespace {

// The other menu files hold their own copies of these trigger names. The spelling has to stay the
// same in all of them, since they drive the same animators.
constexpr char kBringToView[] = "BringToView";
constexpr char kTakeFromView[] = "TakeFromView";
// The same pause that StartGame makes between the select sound and loading the scene.
constexpr int kPlayWaitMs = 50;
constexpr char kEmptyHint[] = "No levels of your own yet. Make one in the Editor!";

// An index past the end gives an empty value, null for pointers, so the lists of names, details
// and stars may be shorter than the list of rows.
template <class T>
T entryOf(const std::vector<T>& list, size_t n) {
  return n < list.size() ? list[n] : T{};
}

// A problem takes the place of the score. A best of 1200 reads "Hi-score: 1200", and a level with
// no stored score reads "Hi-score: N/A".
std::string detailOf(const MyLevel& level, const SettingsStore& store) {
  if (!level.problem.empty()) return "Broken: " + level.problem;
  const std::optional<int32_t> best = fileHiScore(store, level.fileName);
  return "Hi-score: " + (best ? std::to_string(*best) : std::string("N/A"));
}

}  // namespace

using menu_ui::fire;

void MainMenu46::readMyLevels() {
  _myLevels.clear();
  _myLevelsError.clear();
  // Without the service the list stays empty and the error too, so the page shows the hint for an
  // empty folder.
  if (LevelFiles* files = services().levelFiles)
    _myLevels = listMyLevels(*files, files->playerFolder(), _myLevelsError);
  // The folder may have shrunk since the last visit. With 4 rows and 5 files left, page 2 becomes
  // page 1. The page count is at least 1, so the upper bound never drops below 0.
  _myLevelsPage = std::clamp(_myLevelsPage, 0, myLevelsPageCount() - 1);
}

int32_t MainMenu46::myLevelsPageCount() const {
  // Counts at least one row per page, which keeps the division below from dividing by zero when
  // the scene sets no rows.
  const auto perPage = static_cast<int32_t>(std::max<size_t>(myLevelRows.size(), 1));
  // Rounds up: 9 levels on 4 rows give (9 + 3) / 4 = 3 pages, and 8 give 2. An empty list still
  // counts as one page.
  return std::max<int32_t>(1, (static_cast<int32_t>(_myLevels.size()) + perPage - 1) / perPage);
}

// Redraws the page from _myLevels, _myLevelsPage and _focusedLevel without reading the folder, so
// it must be called after any change to them.
void MainMenu46::showMyLevelsPage() {
  Sprite* const byStars[] = {stars0, stars1, stars2, stars3};
  const size_t first = static_cast<size_t>(_myLevelsPage) * myLevelRows.size();
  // A keyboard player back from a level lands on its row, else on the page's first.
  const bool focusHere = _focusedLevel >= first && _focusedLevel < first + myLevelRows.size();
  // With 4 rows and level 6 in focus, page 1 starts at 4 and focuses 6, while page 0 falls back to
  // 0.
  const size_t focus = focusHere ? _focusedLevel : first;
  for (size_t row = 0; row < myLevelRows.size(); ++row) {
    GameObject* button = myLevelRows[row];
    if (!button) continue;
    const bool filled = first + row < _myLevels.size();
    // Set both ways, because a row hidden on a short last page is needed again on a full one.
    button->setActive(filled);
    if (!filled) continue;
    const MyLevel& level = _myLevels[first + row];
    const bool playable = level.problem.empty();
    menu_ui::setButtonLook(button, playable, playable ? myLevelPlayable : myLevelBroken);
    // Rows that lose the focus are told so too; otherwise a row from the page shown before would
    // keep it.
    if (auto* b = button->getComponent<Button>()) b->setDefaultFocus(first + row == focus);
    menu_ui::showText(entryOf(myLevelNames, row), level.title);
    menu_ui::showText(entryOf(myLevelDetails, row), detailOf(level, store()));
    if (Image* stars = entryOf(myLevelStars, row)) {
      stars->setEnabled(playable);
      stars->setSprite(byStars[starsFor(fileMedalOf(store(), level.fileName))]);
    }
  }
  // A read error outranks the empty hint. The empty string clears a hint left by an earlier visit.
  const std::string hint = !_myLevelsError.empty() ? _myLevelsError : _myLevels.empty() ? kEmptyHint : "";
  menu_ui::showText(myLevelsHint, hint);
  const int32_t pages = myLevelsPageCount();
  // Pages count from 0 inside and from 1 on screen: page 0 of 3 reads "1 / 3".
  menu_ui::showText(myLevelsPageText,
                    pages > 1 ? std::to_string(_myLevelsPage + 1) + " / " + std::to_string(pages) : std::string());
  // One page needs no arrows.
  const bool hasPrevious = _myLevelsPage > 0;
  const bool hasNext = _myLevelsPage + 1 < pages;
  for (GameObject* arrow : {myLevelsPreviousButton, myLevelsNextButton}) {
    if (arrow) arrow->setActive(pages > 1);
  }
  menu_ui::setButtonLook(myLevelsPreviousButton, hasPrevious, hasPrevious ? previousEnabled : previousDisabled);
  menu_ui::setButtonLook(myLevelsNextButton, hasNext, hasNext ? nextEnabled : nextDisabled);
}

void MainMenu46::GoToMyLevels() {
  PlayMenuSelectSound();
  // Only the selector's contents are swapped for the list; levelSelectorAnimator is not fired, so
  // the panel around them stays. From another screen no view is moved here.
  if (_currentScreen == MenuScreen::LevelSelect) {
    fire(levelSelectorAnimatorNoGraphics, kTakeFromView);
    fire(myLevelsAnimator, kBringToView);
  }
  _currentScreen = MenuScreen::MyLevels;
  readMyLevels();
  showMyLevelsPage();
}

// Back from one of the player's levels: straight onto the page that holds
// it, the title never in sight. A file that could not be played shows why.
void MainMenu46::openMyLevelsOnReturn() {
  const LevelVisit& visit = *scene().returnedFrom();
  // The selector never came into view on this path, so its panel is brought in as well, ending
  // where GoToMyLevels ends when it starts from the selector.
  fire(levelSelectorAnimator, kBringToView);
  fire(levelSelectorAnimatorNoGraphics, kTakeFromView);
  fire(myLevelsAnimator, kBringToView);
  _currentScreen = MenuScreen::MyLevels;
  readMyLevels();
  for (size_t i = 0; i < _myLevels.size(); ++i) {
    MyLevel& level = _myLevels[i];
    if (level.path != visit.levelFile) continue;
    // Marks only the entry in memory, after readMyLevels has rebuilt the list. PlayMyLevel refuses
    // the level until the next read.
    if (!visit.failure.empty()) level.problem = problemForPlayer(visit.failure, level.path);
    // With 4 rows, level 9 lies on page 9 / 4 = 2.
    if (!myLevelRows.empty()) _myLevelsPage = static_cast<int32_t>(i / myLevelRows.size());
    _focusedLevel = i;
  }
  showMyLevelsPage();
}

void MainMenu46::nextMyLevelsPage() {
  // Swipes arrive here without a check of their own, so the last page is guarded here, before the
  // sound.
  if (_myLevelsPage + 1 >= myLevelsPageCount()) return;
  PlayMenuSelectSound();
  ++_myLevelsPage;
  showMyLevelsPage();
}

void MainMenu46::previousMyLevelsPage() {
  if (_myLevelsPage == 0) return;
  PlayMenuSelectSound();
  --_myLevelsPage;
  showMyLevelsPage();
}

void MainMenu46::PlayMyLevel(int32_t row) {
  // On page 2 with 4 rows, row 1 is level 2 * 4 + 1 = 9.
  const size_t index = static_cast<size_t>(_myLevelsPage) * myLevelRows.size() + static_cast<size_t>(row);
  // The tests run left to right, so the entry is looked up only once the index is known to be in
  // range.
  if (row < 0 || index >= _myLevels.size() || !_myLevels[index].problem.empty()) return;
  PlayMenuSelectSound();
  services().app->blockingWait(kPlayWaitMs);
  // Passes this scene's name along with the file, as the place the level leads back to.
  playLevelFile(*services().scenes, _myLevels[index].path, scene().name(), _myLevels[index].title);
}

}  // namespace bb
