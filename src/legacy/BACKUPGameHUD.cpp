/*
 * Takes the level session over on creation, counts the coloured bricks at start, and derives from
 * that count how many pickups may be out at once. Each brick report lowers the count and passes a
 * new allowance to the pools; the after-frame step turns a count of zero into level completion.
 * Creation must come before start, because start reads the links and the GameHUD found there. Keys
 * and app pauses are judged by the pause flags copied in the last interface pass, while the paddle
 * holds the real ones.
 */
#include "legacy/BACKUPGameHUD.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "bonuses/PickupPools.h"
#include "flow/GameHUD.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/imgui/ImguiSystem.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"
#include "play/Brick.h"
#include "play/FieldLinks.h"
#include "play/PlayTags.h"
#include "play/Player.h"
#include "progress/LevelCatalogue.h"
#include "progress/ProgressKeys.h"

namespace bb {
namespace {

// Black and white bricks are no part of this HUD's count.
constexpr std::array<std::string_view, 5> kCountedBrickTags = {
    kGreenBlockTag, kRedBlockTag, kYellowBlockTag, kBlueBlockTag, kPurpleBlockTag,
};
constexpr int kScoreDigits = 5;
constexpr int32_t kBadgesPerPickup = 1;
constexpr float kButtonInset = 5.5f;

// The start count and the later countdown must go by the same tag list. If they differed, the
// count could reach zero with coloured bricks left, or never reach it.
bool isCountedBrick(const GameObject& object) {
  return std::any_of(kCountedBrickTags.begin(), kCountedBrickTags.end(),
                     [&](std::string_view tag) { return object.compareTag(tag); });
}

// A missing switch is written as on; otherwise only "on" is on.
bool switchAtLevelStart(SettingsStore* store, const char* key) {
  // With no store there is nothing to read or to write back, so the switch starts on, just as a
  // missing one does.
  return store ? readSwitchAtLevelStart(*store, key) : true;
}

}  // namespace

// Gives the target list its full size, indices 0 to 30, before start writes into it by level
// number and the completion step reads from it.
BACKUPGameHUD::BACKUPGameHUD() : levelGoldScoreLimits(kTargetEntries, 0) {}

// Every field in declaration order (the state dump lists them so) except
// the rectangles, the score box content and the 64-bit score.
void BACKUPGameHUD::describe(ClassBuilder<BACKUPGameHUD>& c) {
  // The soft limit's lower bound of 1 matters because it is a divisor. recomputeAllowance checks
  // it again, since onStart can replace the value with GameHUD's.
  c.field("powerupsHardLimit", &BACKUPGameHUD::powerupsHardLimit, {0, 1000})
      .field("powerupsSoftLimit", &BACKUPGameHUD::powerupsSoftLimit, FieldRange::atLeast(1))
      .field("touchControls", &BACKUPGameHUD::touchControls)
      .field("player", &BACKUPGameHUD::player)
      .field("playerScript", &BACKUPGameHUD::playerScript)
      .field("_count", &BACKUPGameHUD::_count)
      .field("_blockCount", &BACKUPGameHUD::_blockCount)
      .field("_totalBlockCount", &BACKUPGameHUD::_totalBlockCount)
      .field("_levelComplete", &BACKUPGameHUD::_levelComplete)
      .field("customSkin", &BACKUPGameHUD::customSkin)
      .field("_buttonHeight", &BACKUPGameHUD::_buttonHeight)
      .field("_buttonWidth", &BACKUPGameHUD::_buttonWidth)
      .field("_playerScoreText", &BACKUPGameHUD::_playerScoreText)
      .field("pauseButton", &BACKUPGameHUD::pauseButton)
      .field("playButton", &BACKUPGameHUD::playButton)
      .field("backButton", &BACKUPGameHUD::backButton)
      .field("homeButton", &BACKUPGameHUD::homeButton)
      .field("quitButton", &BACKUPGameHUD::quitButton)
      .field("restartButton", &BACKUPGameHUD::restartButton)
      .field("nextLevelButton", &BACKUPGameHUD::nextLevelButton)
      .field("musicMuted", &BACKUPGameHUD::musicMuted)
      .field("musicUnmuted", &BACKUPGameHUD::musicUnmuted)
      .field("soundMuted", &BACKUPGameHUD::soundMuted)
      .field("soundUnmuted", &BACKUPGameHUD::soundUnmuted)
      .field("fiveLives", &BACKUPGameHUD::fiveLives)
      .field("fourLives", &BACKUPGameHUD::fourLives)
      .field("threeLives", &BACKUPGameHUD::threeLives)
      .field("twoLives", &BACKUPGameHUD::twoLives)
      .field("oneLife", &BACKUPGameHUD::oneLife)
      .field("zeroLives", &BACKUPGameHUD::zeroLives)
      .field("livesScoreBg", &BACKUPGameHUD::livesScoreBg)
      .field("medalRibbon", &BACKUPGameHUD::medalRibbon)
      .field("medalGold", &BACKUPGameHUD::medalGold)
      .field("medalSilver", &BACKUPGameHUD::medalSilver)
      .field("medalBronze", &BACKUPGameHUD::medalBronze)
      .field("noStars", &BACKUPGameHUD::noStars)
      .field("oneStar", &BACKUPGameHUD::oneStar)
      .field("twoStars", &BACKUPGameHUD::twoStars)
      .field("threeStars", &BACKUPGameHUD::threeStars)
      .field("soundOn", &BACKUPGameHUD::soundOn)
      .field("musicOn", &BACKUPGameHUD::musicOn)
      .field("levelDoneRanOnce", &BACKUPGameHUD::levelDoneRanOnce)
      .field("_hiScore", &BACKUPGameHUD::_hiScore)
      .field("_gotMedal", &BACKUPGameHUD::_gotMedal)
      .field("hiScoreSoundPlayed", &BACKUPGameHUD::hiScoreSoundPlayed)
      .field("gameMusic", &BACKUPGameHUD::gameMusic)
      .enumField("monoFont", &BACKUPGameHUD::monoFont, {"Sans", "SansBold", "Mono"})
      .enumField("nonMonoFont", &BACKUPGameHUD::nonMonoFont, {"Sans", "SansBold", "Mono"})
      .field("screenshotMode", &BACKUPGameHUD::screenshotMode)
      .field("_gamePaused", &BACKUPGameHUD::_gamePaused)
      .field("_gamePausedDeath", &BACKUPGameHUD::_gamePausedDeath)
      .field("_gamePausedLevelComplete", &BACKUPGameHUD::_gamePausedLevelComplete)
      .field("_gamePausedGameOver", &BACKUPGameHUD::_gamePausedGameOver)
      .field("levelGoldScoreLimits", &BACKUPGameHUD::levelGoldScoreLimits)
      .field("noOfBombsAtOnceAllowed", &BACKUPGameHUD::noOfBombsAtOnceAllowed)
      .method("setHudLives", &BACKUPGameHUD::setHudLives)
      .method("updateScoreView", &BACKUPGameHUD::updateScoreView)
      .method("updateTimeView", &BACKUPGameHUD::updateTimeView)
      .method("incrBombsInPlay", &BACKUPGameHUD::incrBombsInPlay)
      .method("decrBombsInPlay", &BACKUPGameHUD::decrBombsInPlay)
      .method("incrBallBonusesInPlay", &BACKUPGameHUD::incrBallBonusesInPlay)
      .method("decrBallBonusesInPlay", &BACKUPGameHUD::decrBallBonusesInPlay)
      .method("increaseXplodedBombs", &BACKUPGameHUD::increaseXplodedBombs);
}

// May be null, so callers test the result before they use it.
SettingsStore* BACKUPGameHUD::store() const { return services().store; }

// Taken over before anything starts, whether GameHUD was created before or
// after this HUD.
void BACKUPGameHUD::onCreate() {
  // Kept for the HUD's lifetime because pools() reaches the pickup pools through it.
  _links = &scene().system<FieldLinks>();
  _links->takeOverSession(*this);
  // Stays null when no object has the tag; onStart then keeps this HUD's own limits.
  if (GameObject* hud = scene().findWithTag(kHudTag)) _hud = hud->getComponent<GameHUD>();
}

// Asked anew on each call and possibly null. The forwarding methods below then answer null, zero
// or false, or do nothing.
PickupPools* BACKUPGameHUD::pools() const { return poolsOf(_links); }

// The order of the steps matters: the limits come before the pools are filled, the paddle before
// the score text that reads it, and the brick count before the allowance worked out from it.
void BACKUPGameHUD::onStart() {
  // Back, restart and home only clear the paused flag: the routine that
  // would set the time running again may not get its last step before the
  // scene goes, so a level opens running.
  services().time.timeScale = 1;

  if (_hud) {
    powerupsHardLimit = _hud->powerupsHardLimit;
    powerupsSoftLimit = _hud->powerupsSoftLimit;
  }
  if (PickupPools* p = pools()) p->fill(scene(), powerupsHardLimit, kBadgesPerPickup);

  const Screen screen = services().screen;
  const int w = screen.width;
  const int h = screen.height;
  // The skin may be missing; the borders then count as zero and the rectangles start at the
  // window's corner.
  ImguiSkin* skin = scene().system<ImguiSystem>().context().findSkin(customSkin);
  const float lb = skin ? static_cast<float>(skin->window().border.left) : 0;
  const float tb = skin ? static_cast<float>(skin->window().border.top) : 0;
  // Title and box are laid out to fit a window half the screen wide and high. At 1280 x 720 with
  // borders of 10 the title is {10, 10, 620, 72} and the box {10, 82, 620, 268}, which ends at 350
  // and leaves the bottom border of the 360-high window free.
  titleRect = {lb, tb, static_cast<float>(w / 2) - 2 * lb, static_cast<float>(h / 10)};
  buttonBox = {lb, tb + static_cast<float>(h / 10), static_cast<float>(w / 2) - 2 * lb,
               static_cast<float>(h / 2 - h / 10) - 2 * tb};
  pauseWindowRect = {static_cast<float>(w / 4), static_cast<float>(h / 4), static_cast<float>(w / 2),
                     static_cast<float>(h / 2)};
  // A lost ball and game over appear where the pause window does; the level-complete window works
  // out a taller rectangle of its own during the pass.
  gamePausedDeathGameOverRect = pauseWindowRect;

  // The text is filled in on every pass, but the picture stays at five lives until setHudLives
  // changes it.
  customContent = ImguiContent(std::string(), fiveLives);
  _hiScore = false;
  _gotMedal = "none";
  // Replaces whatever the scene had set. Without a tagged object both pointers are null: the score
  // reads as zero and a pause cannot start.
  player = scene().findWithTag(kPlayerTag);
  playerScript = player ? player->getComponent<Player>() : nullptr;

  // Bricks only: the burst effects carry the same tags.
  _blockCount = 0;
  for (std::string_view tag : kCountedBrickTags) {
    for (GameObject* object : scene().findAllWithTag(tag)) _blockCount += object->getComponent<Brick>() ? 1 : 0;
  }
  _totalBlockCount = _blockCount;
  recomputeAllowance();

  _levelComplete = false;
  // Lets recordCompletion run once more for this load.
  levelDoneRanOnce = false;
  updateScoreView();
  soundOn = switchAtLevelStart(store(), kSoundKey);

  // Integer division comes first: a width of 1366 gives 136 - 5.5 = 130.5, not 131.1.
  _buttonHeight = _buttonWidth = static_cast<float>(w / 10) - kButtonInset;
  const float third = static_cast<float>(w) / 3.0f;
  // Centred at the top, a third of the screen wide: at 1280 x 720 it starts at x 426.7, is 426.7
  // wide and 60 high. The pause button goes in the right corner, 5 from the edge, at x 1152.5.
  scoreViewRect = {static_cast<float>(w / 2) - third * 0.5f, 5, third, static_cast<float>(h) / 12.0f};
  mainPauseButtonRect = {static_cast<float>(w) - _buttonWidth - 5, 5, _buttonWidth, _buttonHeight};

  // The level music is the source's own clip.
  gameMusic = gameObject().getComponent<AudioSource>();
  musicOn = switchAtLevelStart(store(), kMusicKey);
  // A missing source only means silence; musicOn still holds the player's choice for the switch
  // button.
  if (musicOn && gameMusic) gameMusic->play();

  const LevelCatalogue& legacy = legacyLevelCatalogue();
  // Levels count from 1, so entry 0 is left alone. kLegacyLevelCount has to stay below
  // kTargetEntries, since indexing a vector this way does no bounds check.
  for (int n = 1; n <= kLegacyLevelCount; ++n) {
    levelGoldScoreLimits[static_cast<size_t>(n)] = legacy.levelGoldScoreLimits[static_cast<size_t>(n)];
  }
}

// The allowance follows the bricks left, and never passes the pool size.
void BACKUPGameHUD::recomputeAllowance() {
  // Zero would be a division by zero below, and a negative value would give a negative allowance.
  if (powerupsSoftLimit <= 0) {
    logProblem("BACKUPGameHUD: powerupsSoftLimit must be at least 1; no pickups are allowed");
    setAllowance(0);
    return;
  }
  // With a soft limit of 6 and a hard limit of 5, 40 bricks give 40 / 6 = 6, cut to 5; 17 bricks
  // give 2; and with fewer than 6 bricks left the allowance is 0.
  setAllowance(std::min(_blockCount / powerupsSoftLimit, powerupsHardLimit));
}

// The field and the pools each hold the number, so change it through here to keep them equal.
// Without pools only the field changes.
void BACKUPGameHUD::setAllowance(int32_t allowance) {
  noOfBombsAtOnceAllowed = allowance;
  if (PickupPools* p = pools()) p->setAllowance(allowance);
}

void BACKUPGameHUD::onAfterFrame() {
  // Only ever raised here; the next start clears it. A level that begins with no counted bricks is
  // complete after its first frame.
  if (_blockCount == 0) _levelComplete = true;
  const Input* input = services().input;
  // Escape only opens a pause and does nothing while a window is up, whereas P and the pad's start
  // button also resume. As the branches exclude each other, Escape and P in one frame start a
  // single pause. The click is made here because startPause is silent.
  if (input && input->keyDown(Key::Escape) && playerScript && !anyCopiedFlag()) {
    click();
    startPause();
  } else if (input && playerScript && (input->keyDown(Key::P) || input->keyDown(Key::PadStart))) {
    pauseButtonPressed();  // pauses, or resumes from the pause window
  }
}

void BACKUPGameHUD::onApplicationPause(bool paused) {
  // Only leaving the app pauses; on return the pause window stays until the player resumes. The
  // flag test keeps a second pause routine from starting over a window already shown.
  if (paused && playerScript && !anyCopiedFlag()) startPause();
}

// The flags as the last interface pass copied them from the paddle.
bool BACKUPGameHUD::anyCopiedFlag() const {
  return _gamePaused || _gamePausedDeath || _gamePausedLevelComplete || _gamePausedGameOver;
}

// The paddle's routine raises the paused flag and stops the time until the
// flag is cleared; it runs as this HUD's own.
void BACKUPGameHUD::startPause() {
  if (playerScript) startRoutine(playerScript->gamePausedCoroutine());
}

void BACKUPGameHUD::click() {
  // Sounds go through the paddle, so without one the click is silent.
  if (playerScript) playerScript->playPlink(kSoundButton);
}

// Answers from the store rather than from soundOn; with no store the answer is no.
bool BACKUPGameHUD::isSoundOn() const { return store() && isSwitchOnInLevel(*store(), kSoundKey); }

void BACKUPGameHUD::decreaseBlockCount(Vec3 /*position*/) {
  // Held at zero because completion tests for exactly zero: a surplus report would otherwise take
  // the count to -1 and past that test.
  _blockCount = std::max(_blockCount - 1, 0);
  recomputeAllowance();
}

void BACKUPGameHUD::decreaseBlockCount(Vec3 position, Brick* brick) {
  // A brick of another colour was never in the start count, so taking it off would end the level
  // too early. A null brick is counted, as its colour cannot be checked.
  if (brick && !isCountedBrick(brick->gameObject())) return;
  decreaseBlockCount(position);
}

void BACKUPGameHUD::playerDied() {
  // Only raises the flag. The next interface pass copies it and shows the window, whose play
  // button clears it again.
  if (playerScript) playerScript->setGamePausedDeath(true);
}

// A blank, zeros up to five digits, then the score: 0 shows " 00000", 123
// " 00123", 123456 " 123456".
void BACKUPGameHUD::updateScoreView() {
  _playerScore = playerScript ? playerScript->getScore() : 0;
  _count = 0;
  // Counts digits by dividing: 123, 12, 1 makes three. Zero makes none, which leaves room for five
  // padding zeros.
  for (int64_t rest = _playerScore; rest > 0; rest /= 10) ++_count;
  _playerScoreText = " ";
  // The test also protects the cast: for a six-digit score the difference is -1, which would
  // become a huge unsigned length.
  if (kScoreDigits - _count > 0) _playerScoreText.append(static_cast<size_t>(kScoreDigits - _count), '0');
  // Zero is left out, as its five padding zeros already stand for it and a sixth would be added.
  if (_playerScore > 0) _playerScoreText += std::to_string(_playerScore);
}

void BACKUPGameHUD::setHudLives() {
  if (!playerScript) return;
  // The position in the list is the number of lives, so the order must stay from zero to five.
  const std::array<Sprite*, 6> pictures = {zeroLives, oneLife, twoLives, threeLives, fourLives, fiveLives};
  const int32_t lives = playerScript->getLives();
  // A count outside 0 to 5 keeps the picture shown before.
  if (lives >= 0 && lives < static_cast<int32_t>(pictures.size())) customContent.image = pictures[lives];
}

// The hand-out calls give null when there are no pools, so their callers must be ready for it.
Bomb* BACKUPGameHUD::gimmeaBomb(Vec3 position) { return pools() ? pools()->handOutBomb(position) : nullptr; }
Powerup* BACKUPGameHUD::gimmeaPowerup(Vec3 position) { return pools() ? pools()->handOutBadge(position) : nullptr; }
// The ball bonus and both paddle bonuses share one type; only the kind passed on tells the pools
// which is wanted.
BallBonus* BACKUPGameHUD::gimmeaBallBonus(Vec3 position) {
  return pools() ? pools()->handOut(PickupKind::BallBonus, position) : nullptr;
}
BallBonus* BACKUPGameHUD::gimmeaPaddlePlusBonus(Vec3 position) {
  return pools() ? pools()->handOut(PickupKind::PaddlePlus, position) : nullptr;
}
BallBonus* BACKUPGameHUD::gimmeaPaddleMinusBonus(Vec3 position) {
  return pools() ? pools()->handOut(PickupKind::PaddleMinus, position) : nullptr;
}
// Launching needs no pools object, and the three names all lead to the same call.
void BACKUPGameHUD::launchBallBonus(BallBonus* bonus) { PickupPools::launch(bonus); }
void BACKUPGameHUD::launchPaddlePlusBonus(BallBonus* bonus) { PickupPools::launch(bonus); }
void BACKUPGameHUD::launchPaddleMinusBonus(BallBonus* bonus) { PickupPools::launch(bonus); }
void BACKUPGameHUD::freezeBonuses(bool freeze) {
  // The interface pass freezes on every pass while a lost-ball, game-over or completion window is
  // up; resuming after a lost ball unfreezes.
  if (pools()) pools()->freezeFalling(freeze);
}
bool BACKUPGameHUD::canGetBonus() const { return pools() && pools()->canGetBonus(); }
void BACKUPGameHUD::increaseXplodedBombs() {
  if (pools()) pools()->countExplosion();
}
int32_t BACKUPGameHUD::getXplodedBombs() const { return pools() ? pools()->explosions() : 0; }
// Bombs and falling pickups share one count of what is out of the pools.
void BACKUPGameHUD::incrBombsInPlay() {
  if (pools()) pools()->takeOut();
}
void BACKUPGameHUD::decrBombsInPlay() {
  if (pools()) pools()->putBack();
}
int32_t BACKUPGameHUD::getBombsInPlay() const { return pools() ? pools()->inPlay() : 0; }
// Same counter as for bombs: one pickup must use one pair of calls, as calling both increments for
// it would count it twice.
void BACKUPGameHUD::incrBallBonusesInPlay() { incrBombsInPlay(); }
void BACKUPGameHUD::decrBallBonusesInPlay() { decrBombsInPlay(); }
int32_t BACKUPGameHUD::getBallBonusesInPlay() const { return getBombsInPlay(); }

}  // namespace bb
