/*
 * Turns effect and digit names into calls on the pools, where an unknown name plays nothing, and
 * runs the level's darkness. addLightTimer puts the light out and adds time; runLightTimer counts
 * that time down and switches the light back on.
 */
#include <string>
#include <string_view>

#include "bonuses/EffectPools.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/render/PointLight.h"
#include "play/FieldLinks.h"
#include "play/HudView.h"
#include "play/PlayTags.h"
#include "play/Player.h"

namespace bb {
namespace {

constexpr float kSecondsPerLightsOut = 5;
constexpr float kXplosionRise = 0.75f;  // the burst shows a little above the lost ball

}  // namespace

std::vector<std::string_view> Player::templatesMade() {
  std::vector<std::string_view> names = EffectPools::templates();
  names.push_back(kBallTemplate);
  return names;
}

void Player::fillEffectPools() { _effects.fill(scene()); }

void Player::PlayPooledParticle(std::string_view name, Vec3 position) {
  EffectKind kind{};
  if (effectKindOfName(name, kind)) _effects.play(kind, position);
}

void Player::FireUpFloatingNumber(std::string_view name, Vec3 position) {
  const int digit = digitOfName(name);
  if (digit >= 0) _effects.floatDigit(digit, position);
}

void Player::ballXplosion(Vec3 position) {
  ballXplosionPosition = {position.x, position.y + kXplosionRise, 0};
  // removeBall calls this before it takes a life, so the last ball still gets its burst.
  if (!_board.gameOver()) _effects.play(EffectKind::BallXplosion, ballXplosionPosition);
}

void Player::addLightTimer() {
  if (levelLight && levelLight->enabled()) {
    levelLight->setEnabled(false);
    playPlink(kSoundLightSwitch);
    if (HudView* view = viewOf(_links)) view->lightBonusOn();
  }
  // Time adds up: with 3 seconds left, another call makes 8, without a second switch sound.
  lightTimer += kSecondsPerLightsOut;
}

void Player::runLightTimer() {
  // Only these two pause flags hold the countdown.
  if (lightTimer <= 0 || _pause.paused || _pause.death) return;
  lightTimer -= services().time.deltaTime;
  // Rounds up for show: 4.98 reads 5, and 0.4 reads 1.
  if (HudView* view = viewOf(_links)) view->lightBonusTime(std::to_string(static_cast<int32_t>(lightTimer) + 1));
  if (lightTimer <= 0) {
    lightTimer = 0;
    playPlink(kSoundLightSwitch);
    if (levelLight) levelLight->setEnabled(true);
    if (HudView* view = viewOf(_links)) view->lightBonusOff();
  }
}

}  // namespace bb
