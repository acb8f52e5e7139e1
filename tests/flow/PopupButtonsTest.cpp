/*
 * Presses popup buttons of a level in a given situation and checks what follows, and in what
 * order. A table row names the situation, the button and the expected texts; the parameterised
 * test opens the level, brings the situation about, takes baselines for clicks and saves, and then
 * presses. From then on the recorder calls back into the fixture as it notes a step, so a scene
 * load, wait or quit is listed with a one-line picture of the game at that moment. Comparing whole
 * lines also catches a change made too early or too late, such as a flag cleared before the wait.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "flow/LevelSceneTest.h"

namespace bb::test {
namespace {

// Paused, BallLost and GameOver are answered on the pause popup; Complete has buttons of its own.
// The flags tell the first three apart when a button starts its wait: Paused reads paused 1, death
// 0; BallLost reads paused 0, death 1; GameOver reads 0 for both.
enum class Situation { Paused, BallLost, GameOver, Complete };

// One button of a popup, pressed in one situation. `steps` are the scene
// changes, waits and quits it asks for, each with the game's state at that
// moment; `after` is the state once the press returned. States read:
// clicks heard since the press, time scale, the paused and paused-for-death
// flags, the hand-over keys, saves since the press (and, after it, which
// popups are up and whether the pause button is).
struct Row {
  // The table fills rows with designated initialisers, which must follow the order of these
  // fields. A new field therefore needs a default, or a place in the rows that matches its place
  // here.
  const char* name;
  Situation situation;
  const char* button;
  std::vector<std::string> steps;
  std::string after;
  // The stored loadlevel is a scene index, one above the level number: Back on level 7 stores 8.
  // Next from level 1 stores 3, and Previous from level 2 stores 2.
  int level = 1;
  bool soundOff = false;
  // Puts a loadlevel of 9 in the store before the press. The row that uses it expects "loadlevel
  // -" afterwards, so the button has to remove the key and not merely leave it unwritten.
  bool staleLoadLevel = false;
  // Expected values after the press, not starting ones. The start is set by `soundOff` for sound,
  // and music is switched on before each row.
  const char* sound = "on";
  const char* music = "on";
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row.
// Failures then show the row's name in place of a dump of its bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// WithParamInterface is mixed in here because LevelSceneTest also serves plain TEST_F tests, which
// have no parameter.
class PopupButtons : public LevelSceneTest, public ::testing::WithParamInterface<Row> {
 protected:
  // Every expected text in the table repeats this wording and order exactly, so a change here
  // means changing the constants and rows as well. The flags are bools that std::to_string prints
  // as 0 or 1.
  std::string state() const {
    const auto key = [this](const char* k) {
      // A missing key shows as "-", which keeps it apart from a stored 0. Text is tried first and
      // the integer is read when the text comes back empty, so one helper prints both
      // "levelselect" and 8.
      if (!store.hasKey(k)) return std::string("-");
      const std::string text = store.getString(k);
      return text.empty() ? std::to_string(store.getInt(k)) : text;
    };
    char scale[16];
    // %g drops trailing zeros, so the scale reads "1" or "0" and not "1.000000" as std::to_string
    // would give.
    std::snprintf(scale, sizeof scale, "%g", services.time.timeScale);
    return "clicks " + std::to_string(clicks() - _clicksBefore) + ", scale " + scale + ", paused " +
           std::to_string(player->isGamePaused()) + ", death " + std::to_string(player->isGamePausedDeath()) +
           ", loadlevel " + key("loadlevel") + ", initialscreen " + key("initialscreen") + ", saved " +
           std::to_string(store.saveCount() - _savesBefore);
  }
  // Popup visibility is added only for the end state. The recorded steps leave it out, so the
  // table says nothing about when during a press a popup closes.
  std::string stateAfter() const {
    return state() + ", pause popup " + std::to_string(shown(kPausePopup)) + ", complete popup " +
           std::to_string(shown(kCompletePopup)) + ", pause button " + std::to_string(shown(kPauseButton));
  }

  // Returns void because ASSERT_TRUE needs that. The countdown is passed first in every situation,
  // and one frame runs at the end so that the press starts from a settled frame.
  void enter(Situation situation) {
    pastCountDown();
    switch (situation) {
      case Situation::Paused:
        ASSERT_TRUE(click(kPauseButton));
        break;
      case Situation::BallLost:
        loseBall();
        break;
      case Situation::GameOver:
        loseLastLife();
        break;
      case Situation::Complete:
        completeWith(100, 5);
        break;
    }
    frames(1);
  }
  // Call this after the situation is reached: clicks and saves made on the way there fall into the
  // baselines and are subtracted. The recorder's list is not cleared here, so a step noted earlier
  // would still show up in the comparison.
  void startCounting() {
    _clicksBefore = clicks();
    _savesBefore = store.saveCount();
    recorder.describe = [this] { return state(); };
  }

 private:
  int _clicksBefore = 0;
  int64_t _savesBefore = 0;
};

// The switches are stored before the level opens, so the level starts with them. The stale key
// goes in after the situation is reached but before the baselines, so writing it cannot count as a
// save of the button.
TEST_P(PopupButtons, DoTheirStepsInOrder) {
  const Row& row = GetParam();
  if (row.soundOff) store.setString("sound", "off");
  store.setString("music", "on");
  openLevel(row.level);
  enter(row.situation);
  if (row.staleLoadLevel) store.setInt("loadlevel", 9);
  startCounting();
  // Three of the situations share one set of buttons, so a row's button name means the pause
  // popup's button unless the level is complete.
  const std::string popup = row.situation == Situation::Complete ? kCompleteButtons : kPauseButtons;
  ASSERT_TRUE(click(popup + row.button));
  EXPECT_EQ(recorder.steps, row.steps);
  EXPECT_EQ(stateAfter(), row.after);
  EXPECT_EQ(store.getString("sound"), row.sound);
  EXPECT_EQ(store.getString("music"), row.music);
}

// Reads as: the click was already heard and the time scale is back at 1 when the wait begins, but
// the paused flag still stands. It is cleared only after the wait, as kLeft shows for the step
// that follows.
const std::string kWaitPaused = "wait 50: clicks 1, scale 1, paused 1, death 0, loadlevel -, initialscreen -, saved 0";
// For game over and level complete, where neither pause flag is set at the wait.
const std::string kWaitPlaying = "wait 50: clicks 1, scale 1, paused 0, death 0, loadlevel -, initialscreen -, saved 0";
// The state in which most leaving buttons load a scene or quit. Nothing is handed over and nothing
// saved; rows that write a key spell out their own text.
const std::string kLeft = "clicks 1, scale 1, paused 0, death 0, loadlevel -, initialscreen -, saved 0";
const std::string kPausePopupUp = ", pause popup 1, complete popup 0, pause button 0";
const std::string kCompletePopupUp = ", pause popup 0, complete popup 1, pause button 0";
// Restart switches the pause button on again while the pause popup stays up; Home and Back leave
// that button off.
const std::string kPauseButtonBack = ", pause popup 1, complete popup 0, pause button 1";

// The last argument turns the row name into the test's name, so names must be unique and hold only
// letters, digits or underscores. Empty `steps` mean the press must cause no load, wait or quit at
// all, as for Play and the sound and music switches.
INSTANTIATE_TEST_SUITE_P(
    Popups, PopupButtons,
    ::testing::Values(
        Row{.name = "pausePlay",
            .situation = Situation::Paused,
            .button = "Play",
            .after = kLeft + ", pause popup 0, complete popup 0, pause button 1"},
        Row{.name = "ballLostPlay",
            .situation = Situation::BallLost,
            .button = "Play",
            .after = kLeft + ", pause popup 0, complete popup 0, pause button 1"},
        // Back is silent.
        Row{.name = "pauseBack",
            .situation = Situation::Paused,
            .button = "Back",
            .steps = {"wait 50: clicks 0, scale 1, paused 1, death 0, loadlevel -, initialscreen -, saved 0",
                      "load 1: clicks 0, scale 1, paused 0, death 0, loadlevel 2, initialscreen -, saved 1"},
            .after = "clicks 0, scale 1, paused 0, death 0, loadlevel 2, initialscreen -, saved 1" + kPausePopupUp},
        Row{.name = "ballLostBackOnLevel7",
            .situation = Situation::BallLost,
            .button = "Back",
            .steps = {"wait 50: clicks 0, scale 1, paused 0, death 1, loadlevel -, initialscreen -, saved 0",
                      "load 1: clicks 0, scale 1, paused 0, death 0, loadlevel 8, initialscreen -, saved 1"},
            .after = "clicks 0, scale 1, paused 0, death 0, loadlevel 8, initialscreen -, saved 1" + kPausePopupUp,
            .level = 7},
        Row{.name = "pauseRestart",
            .situation = Situation::Paused,
            .button = "Restart",
            .steps = {kWaitPaused, "load 2: " + kLeft},
            .after = kLeft + kPauseButtonBack},
        Row{.name = "pauseRestartSoundOff",
            .situation = Situation::Paused,
            .button = "Restart",
            .steps = {"wait 50: clicks 0, scale 1, paused 1, death 0, loadlevel -, initialscreen -, saved 0",
                      "load 2: clicks 0, scale 1, paused 0, death 0, loadlevel -, initialscreen -, saved 0"},
            .after = "clicks 0, scale 1, paused 0, death 0, loadlevel -, initialscreen -, saved 0" + kPauseButtonBack,
            .soundOff = true,
            .sound = "off"},
        Row{.name = "gameOverRestart",
            .situation = Situation::GameOver,
            .button = "Restart",
            .steps = {kWaitPlaying, "load 2: " + kLeft},
            .after = kLeft + kPauseButtonBack},
        Row{.name = "pauseHome",
            .situation = Situation::Paused,
            .button = "Home",
            .steps = {kWaitPaused, "load 1: " + kLeft},
            .after = kLeft + kPausePopupUp},
        Row{.name = "ballLostHome",
            .situation = Situation::BallLost,
            .button = "Home",
            .steps = {"wait 50: clicks 1, scale 1, paused 0, death 1, loadlevel -, initialscreen -, saved 0",
                      "load 1: " + kLeft},
            .after = kLeft + kPausePopupUp},
        // Quitting leaves the time scale alone.
        Row{.name = "pauseQuit",
            .situation = Situation::Paused,
            .button = "Quit",
            .steps = {"wait 50: clicks 1, scale 0, paused 1, death 0, loadlevel -, initialscreen -, saved 0",
                      "quit: clicks 1, scale 0, paused 1, death 0, loadlevel -, initialscreen -, saved 0"},
            .after = "clicks 1, scale 0, paused 1, death 0, loadlevel -, initialscreen -, saved 0" + kPausePopupUp},
        // Sound clicks only when it comes on; music clicks before it changes.
        Row{.name = "pauseSoundOff",
            .situation = Situation::Paused,
            .button = "Sound",
            .after = "clicks 0, scale 0, paused 1, death 0, loadlevel -, initialscreen -, saved 1" + kPausePopupUp,
            .sound = "off"},
        Row{.name = "pauseSoundOn",
            .situation = Situation::Paused,
            .button = "Sound",
            .after = "clicks 1, scale 0, paused 1, death 0, loadlevel -, initialscreen -, saved 1" + kPausePopupUp,
            .soundOff = true},
        Row{.name = "pauseMusicOff",
            .situation = Situation::Paused,
            .button = "Music",
            .after = "clicks 1, scale 0, paused 1, death 0, loadlevel -, initialscreen -, saved 1" + kPausePopupUp,
            .music = "off"},
        Row{.name = "pauseMusicOffSoundOff",
            .situation = Situation::Paused,
            .button = "Music",
            .after = "clicks 0, scale 0, paused 1, death 0, loadlevel -, initialscreen -, saved 1" + kPausePopupUp,
            .soundOff = true,
            .sound = "off",
            .music = "off"},
        // The level-complete buttons that lead to the menu are silent and
        // do not wait.
        Row{.name = "completeNext",
            .situation = Situation::Complete,
            .button = "Next",
            .steps = {"load 1: clicks 0, scale 1, paused 0, death 0, loadlevel 3, initialscreen -, saved 1"},
            .after = "clicks 0, scale 1, paused 0, death 0, loadlevel 3, initialscreen -, saved 1" + kCompletePopupUp},
        Row{.name = "completePreviousOnLevel2",
            .situation = Situation::Complete,
            .button = "Previous",
            .steps = {"load 1: clicks 0, scale 1, paused 0, death 0, loadlevel 2, initialscreen -, saved 1"},
            .after = "clicks 0, scale 1, paused 0, death 0, loadlevel 2, initialscreen -, saved 1" + kCompletePopupUp,
            .level = 2},
        Row{.name = "completeLevelSelection",
            .situation = Situation::Complete,
            .button = "Level Select",
            .steps = {"load 1: clicks 0, scale 1, paused 0, death 0, loadlevel -, initialscreen levelselect, saved 1"},
            .after = "clicks 0, scale 1, paused 0, death 0, loadlevel -, initialscreen levelselect, saved 1" +
                     kCompletePopupUp,
            .staleLoadLevel = true},
        Row{.name = "completeRestart",
            .situation = Situation::Complete,
            .button = "Restart",
            .steps = {kWaitPlaying, "load 2: " + kLeft},
            .after = kLeft + ", pause popup 0, complete popup 1, pause button 1"},
        Row{.name = "completeHome",
            .situation = Situation::Complete,
            .button = "Home",
            .steps = {kWaitPlaying, "load 1: " + kLeft},
            .after = kLeft + kCompletePopupUp},
        Row{.name = "completeSound",
            .situation = Situation::Complete,
            .button = "Sound",
            .after = "clicks 0, scale 1, paused 0, death 0, loadlevel -, initialscreen -, saved 1" + kCompletePopupUp,
            .sound = "off"},
        Row{.name = "completeMusic",
            .situation = Situation::Complete,
            .button = "Music",
            .after = "clicks 1, scale 1, paused 0, death 0, loadlevel -, initialscreen -, saved 1" + kCompletePopupUp,
            .music = "off"},
        Row{.name = "completeQuit",
            .situation = Situation::Complete,
            .button = "Quit",
            .steps = {kWaitPlaying, "quit: " + kLeft},
            .after = kLeft + kCompletePopupUp}),
    [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace bb::test
