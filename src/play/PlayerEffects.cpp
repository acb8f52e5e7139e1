#include <array>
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
constexpr int kDigitKinds = 10;
constexpr Vec3 kDigitRestPosition{100, 100, 100};
constexpr float kSecondsPerLightsOut = 5;
constexpr float kXplosionRise = 0.75f;  // the burst shows a little above the lost ball

// The pooled effects, in pool order: the name callers ask for (the effect
// template's tag) and the template it is copied from.
struct EffectKind {
  std::string_view name;
  std::string_view templateName;
};
constexpr std::array<EffectKind, 9> kEffectKinds = {{
    {kGreenBlockTag, "green brick xplode"},
    {kRedBlockTag, "red brick xplode"},
    {kBlueBlockTag, "blue brick xplode"},
    {kYellowBlockTag, "yellow brick xplode"},
    {kPurpleBlockTag, "purple brick xplode"},
    {kWhiteBlockTag, "white brick xplode"},
    {kBlackBlockTag, "black brick xplode"},
    {kWallHitEffect, "wallhit"},
    {kBallXplosionEffect, "xplosion"},
}};

std::string_view templateOfEffect(std::string_view name) {
  for (const EffectKind& kind : kEffectKinds) {
    if (kind.name == name) return kind.templateName;
  }
  return {};
}

std::string digitTemplate(int digit) { return "number" + std::to_string(digit); }

// An effect may be built of several particle systems (fire, smoke, a ring)
// on its root and its children: it plays them all, and is busy while any of
// them still plays.
template <class Fn>
void forEachSystem(GameObject& effect, const Fn& fn) {
  for (const auto& component : effect.components()) {
    if (auto* particles = dynamic_cast<ParticleSystem*>(component.get())) fn(*particles);
  }
  for (Transform* child : effect.transform().children()) forEachSystem(child->gameObject(), fn);
}

bool isBusy(GameObject& effect) {
  bool busy = false;
  forEachSystem(effect, [&](ParticleSystem& particles) { busy = busy || particles.isPlaying(); });
  return busy;
}

void playAt(GameObject& effect, Vec3 position) {
  effect.transform().setPosition(position);
  forEachSystem(effect, [](ParticleSystem& particles) { particles.play(); });
}

}  // namespace

void Player::fillEffectPools() {
  particlePool.clear();
  for (const EffectKind& kind : kEffectKinds) {
    for (int i = 0; i < kCopiesPerKind; ++i) {
      GameObject* effect = scene().instantiate(kind.templateName, {});
      if (!effect) break;  // a missing template is reported once, not seven times
      particlePool.push_back(effect);
    }
  }
  graphicsPool.clear();
  for (int d = 0; d < kDigitKinds; ++d) {
    for (int i = 0; i < kCopiesPerKind; ++i) {
      GameObject* digit = scene().instantiate(digitTemplate(d), kDigitRestPosition);
      if (!digit) break;
      graphicsPool.push_back(digit);
    }
  }
}

void Player::PlayPooledParticle(std::string_view name, Vec3 position) {
  bool kindPooled = false;
  for (GameObject* effect : particlePool) {
    if (effect->tag() != name) continue;
    kindPooled = true;
    if (!isBusy(*effect)) {
      playAt(*effect, position);
      return;
    }
  }
  // Every effect of this kind is busy: the pool grows by one. A kind whose
  // template could not be copied at start stays without effects.
  const std::string_view templateName = templateOfEffect(name);
  if (!kindPooled || templateName.empty()) return;
  GameObject* effect = scene().instantiate(templateName, {});
  if (!effect) return;
  particlePool.push_back(effect);
  playAt(*effect, position);
}

void Player::FireUpFloatingNumber(std::string_view name, Vec3 position) {
  bool kindPooled = false;
  for (GameObject* digit : graphicsPool) {
    if (digit->tag() != name) continue;
    kindPooled = true;
    FloatingNumber* number = digit->getComponent<FloatingNumber>();
    if (number && number->isFree()) {
      number->reset(position);
      return;
    }
  }
  if (!kindPooled) return;
  // All digits of this value are still floating: one more joins the pool,
  // rising from where it is made.
  if (GameObject* digit = scene().instantiate(name, position)) graphicsPool.push_back(digit);
}

void Player::ballXplosion(Vec3 position) {
  ballXplosionPosition = {position.x, position.y + kXplosionRise, 0};
  if (!_gameOver) PlayPooledParticle(kBallXplosionEffect, ballXplosionPosition);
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
  if (lightTimer <= 0 || _gamePaused || _gamePausedDeath) return;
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
