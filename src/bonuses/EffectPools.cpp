#include "bonuses/EffectPools.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "bonuses/FloatingNumber.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"

namespace bb {
namespace {

constexpr int kCopiesPerKind = 7;
constexpr Vec3 kDigitRestPosition{100, 100, 100};

// The template each kind of effect is copied from, in pool order (the order
// of EffectKind).
constexpr std::array<std::string_view, kEffectKindCount> kEffectTemplates = {
    "green brick xplode",
    "red brick xplode",
    "blue brick xplode",
    "yellow brick xplode",
    "purple brick xplode",
    "white brick xplode",
    "black brick xplode",
    "wallhit",
    "xplosion",
};

// An effect may be built of several particle systems (fire, smoke, a ring)
// on its root and its children: it plays them all, and is busy while any of
// them still plays. They are gathered once, when the effect joins the pool.
void gatherSystems(GameObject& effect, std::vector<ParticleSystem*>& systems) {
  for (ParticleSystem* particles : effect.getComponents<ParticleSystem>()) systems.push_back(particles);
  for (Transform* child : effect.transform().children()) gatherSystems(child->gameObject(), systems);
}

}  // namespace

std::vector<std::string_view> EffectPools::templates() {
  std::vector<std::string_view> names(kEffectTemplates.begin(), kEffectTemplates.end());
  names.insert(names.end(), std::begin(kDigitNames), std::end(kDigitNames));
  return names;
}

void EffectPools::fill(Scene& scene) {
  _scene = &scene;
  _particlePool.clear();
  for (auto& kind : _effectsByKind) kind.clear();
  for (std::string_view templateName : kEffectTemplates) {
    for (int i = 0; i < kCopiesPerKind; ++i) {
      GameObject* effect = scene.instantiate(templateName, {});
      if (!effect) break;  // a missing template is reported once, not seven times
      addEffect(*effect);
    }
  }
  _graphicsPool.clear();
  for (auto& digits : _digitsByValue) digits.clear();
  for (std::string_view name : kDigitNames) {
    for (int i = 0; i < kCopiesPerKind; ++i) {
      GameObject* digit = scene.instantiate(name, kDigitRestPosition);
      if (!digit) break;
      addDigit(*digit);
    }
  }
}

// Each pooled object goes to the kind its tag names, so a hit finds its
// effect by number.
const EffectPools::PooledEffect* EffectPools::addEffect(GameObject& effect) {
  _particlePool.push_back(&effect);
  EffectKind kind{};
  if (!effectKindOfTag(effect.tagId(), kind)) return nullptr;
  PooledEffect pooled{&effect, {}};
  gatherSystems(effect, pooled.systems);
  return &_effectsByKind[static_cast<size_t>(kind)].emplace_back(std::move(pooled));
}

void EffectPools::addDigit(GameObject& digit) {
  _graphicsPool.push_back(&digit);
  const int value = digitOfTag(digit.tagId());
  if (value >= 0) _digitsByValue[static_cast<size_t>(value)].push_back(digit.getComponent<FloatingNumber>());
}

bool EffectPools::PooledEffect::busy() const {
  return std::any_of(systems.begin(), systems.end(), [](const ParticleSystem* p) { return p->isPlaying(); });
}

void EffectPools::PooledEffect::playAt(Vec3 position) const {
  object->transform().setPosition(position);
  for (ParticleSystem* particles : systems) particles->play();
}

void EffectPools::play(EffectKind kind, Vec3 position) {
  const std::vector<PooledEffect>& pooled = _effectsByKind[static_cast<size_t>(kind)];
  for (const PooledEffect& effect : pooled) {
    if (!effect.busy()) {
      effect.playAt(position);
      return;
    }
  }
  // A kind whose template could not be copied at start stays without effects.
  if (pooled.empty() || !_scene) return;
  GameObject* effect = _scene->instantiate(kEffectTemplates[static_cast<size_t>(kind)], {});
  if (!effect) return;
  if (const PooledEffect* added = addEffect(*effect)) added->playAt(position);
}

void EffectPools::floatDigit(int32_t digit, Vec3 position) {
  if (digit < 0 || digit >= kDigitCount) return;
  const std::vector<FloatingNumber*>& pooled = _digitsByValue[static_cast<size_t>(digit)];
  for (FloatingNumber* number : pooled) {
    if (number && number->isFree()) {
      number->reset(position);
      return;
    }
  }
  if (pooled.empty() || !_scene) return;
  if (GameObject* made = _scene->instantiate(kDigitNames[static_cast<size_t>(digit)], position)) addDigit(*made);
}

}  // namespace bb
