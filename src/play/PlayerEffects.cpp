#include <algorithm>
#include <array>
#include <utility>
#include <string>
#include <string_view>

#include "bonuses/FloatingNumber.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"
#include "play/FieldLinks.h"
#include "play/HudView.h"
#include "play/PlayTags.h"
#include "play/Player.h"

namespace bb {
namespace {

constexpr int kCopiesPerKind = 7;
constexpr Vec3 kDigitRestPosition{100, 100, 100};
constexpr float kSecondsPerLightsOut = 5;
constexpr float kXplosionRise = 0.75f;  // the burst shows a little above the lost ball

// The template each kind of effect is copied from, in pool order (the order
// of EffectKind).
constexpr std::array<std::string_view, kEffectKindCount> kEffectTemplates = {
    "green brick xplode",  "red brick xplode",   "blue brick xplode", "yellow brick xplode", "purple brick xplode",
    "white brick xplode",  "black brick xplode", "wallhit",           "xplosion",
};

// An effect may be built of several particle systems (fire, smoke, a ring)
// on its root and its children: it plays them all, and is busy while any of
// them still plays. They are gathered once, when the effect joins the pool.
void gatherSystems(GameObject& effect, std::vector<ParticleSystem*>& systems) {
  for (ParticleSystem* particles : effect.getComponents<ParticleSystem>()) systems.push_back(particles);
  for (Transform* child : effect.transform().children()) gatherSystems(child->gameObject(), systems);
}

}  // namespace

std::vector<std::string_view> Player::templatesMade() {
  std::vector<std::string_view> names(kEffectTemplates.begin(), kEffectTemplates.end());
  names.insert(names.end(), std::begin(kDigitNames), std::end(kDigitNames));
  names.push_back(kBallTemplate);
  return names;
}

void Player::fillEffectPools() {
  particlePool.clear();
  for (auto& kind : _effectsByKind) kind.clear();
  for (std::string_view templateName : kEffectTemplates) {
    for (int i = 0; i < kCopiesPerKind; ++i) {
      GameObject* effect = scene().instantiate(templateName, {});
      if (!effect) break;  // a missing template is reported once, not seven times
      poolEffect(*effect);
    }
  }
  graphicsPool.clear();
  for (auto& digits : _digitsByValue) digits.clear();
  for (std::string_view name : kDigitNames) {
    for (int i = 0; i < kCopiesPerKind; ++i) {
      GameObject* digit = scene().instantiate(name, kDigitRestPosition);
      if (!digit) break;
      poolDigit(*digit);
    }
  }
}

// Each pooled object goes to the kind its tag names, so a hit finds its
// effect by number.
const Player::PooledEffect* Player::poolEffect(GameObject& effect) {
  particlePool.push_back(&effect);
  EffectKind kind{};
  if (!effectKindOfTag(effect.tagId(), kind)) return nullptr;
  PooledEffect pooled{&effect, {}};
  gatherSystems(effect, pooled.systems);
  return &_effectsByKind[static_cast<size_t>(kind)].emplace_back(std::move(pooled));
}

bool Player::PooledEffect::busy() const {
  return std::any_of(systems.begin(), systems.end(), [](const ParticleSystem* p) { return p->isPlaying(); });
}

void Player::PooledEffect::playAt(Vec3 position) const {
  object->transform().setPosition(position);
  for (ParticleSystem* particles : systems) particles->play();
}

void Player::poolDigit(GameObject& digit) {
  graphicsPool.push_back(&digit);
  const int value = digitOfTag(digit.tagId());
  if (value >= 0) _digitsByValue[static_cast<size_t>(value)].push_back(digit.getComponent<FloatingNumber>());
}

void Player::PlayPooledParticle(std::string_view name, Vec3 position) {
  EffectKind kind{};
  if (effectKindOfName(name, kind)) playPooledEffect(kind, position);
}

void Player::playPooledEffect(EffectKind kind, Vec3 position) {
  const std::vector<PooledEffect>& pooled = _effectsByKind[static_cast<size_t>(kind)];
  for (const PooledEffect& effect : pooled) {
    if (!effect.busy()) {
      effect.playAt(position);
      return;
    }
  }
  // Every effect of this kind is busy: the pool grows by one. A kind whose
  // template could not be copied at start stays without effects.
  if (pooled.empty()) return;
  GameObject* effect = scene().instantiate(kEffectTemplates[static_cast<size_t>(kind)], {});
  if (!effect) return;
  if (const PooledEffect* added = poolEffect(*effect)) added->playAt(position);
}

void Player::FireUpFloatingNumber(std::string_view name, Vec3 position) {
  const int digit = digitOfName(name);
  if (digit >= 0) fireUpDigit(digit, position);
}

void Player::fireUpDigit(int32_t digit, Vec3 position) {
  if (digit < 0 || digit >= kDigitCount) return;
  const std::vector<FloatingNumber*>& pooled = _digitsByValue[static_cast<size_t>(digit)];
  for (FloatingNumber* number : pooled) {
    if (number && number->isFree()) {
      number->reset(position);
      return;
    }
  }
  if (pooled.empty()) return;
  // All digits of this value are still floating: one more joins the pool,
  // rising from where it is made.
  if (GameObject* made = scene().instantiate(kDigitNames[static_cast<size_t>(digit)], position)) poolDigit(*made);
}

void Player::ballXplosion(Vec3 position) {
  ballXplosionPosition = {position.x, position.y + kXplosionRise, 0};
  if (!_board.gameOver()) playPooledEffect(EffectKind::BallXplosion, ballXplosionPosition);
}

void Player::addLightTimer() {
  if (levelLight && levelLight->enabled()) {
    levelLight->setEnabled(false);
    playPlink(kSoundLightSwitch);
    if (HudView* view = viewOf(_links)) view->lightBonusOn();
  }
  lightTimer += kSecondsPerLightsOut;
}

void Player::runLightTimer() {
  if (lightTimer <= 0 || _pause.paused || _pause.death) return;
  lightTimer -= services().time.deltaTime;
  if (HudView* view = viewOf(_links)) view->lightBonusTime(std::to_string(static_cast<int32_t>(lightTimer) + 1));
  if (lightTimer <= 0) {
    lightTimer = 0;
    playPlink(kSoundLightSwitch);
    if (levelLight) levelLight->setEnabled(true);
    if (HudView* view = viewOf(_links)) view->lightBonusOff();
  }
}

}  // namespace bb
