#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "play/PlayTags.h"

namespace bb {

class FloatingNumber;
class GameObject;
class ParticleSystem;
class Scene;

// The paddle's pooled effects (the brick bursts, the wall spark, the lost
// ball's burst) and floating digits, indexed by kind and by digit, so that a
// hit plays its burst and floats its points without looking a name up. The
// pools are listed in the paddle's own fields (particlePool, graphicsPool),
// in the order they were made; this keeps them again by kind.
class EffectPools {
 public:
  EffectPools(std::vector<GameObject*>& particlePool, std::vector<GameObject*>& graphicsPool)
      : _particlePool(particlePool), _graphicsPool(graphicsPool) {}
  EffectPools(const EffectPools&) = delete;
  EffectPools& operator=(const EffectPools&) = delete;

  // Every template the pools copy.
  static std::vector<std::string_view> templates();

  // Seven of each effect and of each digit, copied into `scene`.
  void fill(Scene& scene);
  // Plays the first idle effect of `kind` at `position`; with all of them
  // busy the pool grows by one (unless the kind has none at all).
  void play(EffectKind kind, Vec3 position);
  // Floats up the first free `digit` from `position`; with all of them
  // afloat the pool grows by one, rising from there.
  void floatDigit(int32_t digit, Vec3 position);

 private:
  struct PooledEffect {
    GameObject* object;
    std::vector<ParticleSystem*> systems;
    bool busy() const;
    void playAt(Vec3 position) const;
  };
  // Adds to the pools; answers the effect's entry in its kind, if it has one.
  const PooledEffect* addEffect(GameObject& effect);
  void addDigit(GameObject& digit);

  std::vector<GameObject*>& _particlePool;
  std::vector<GameObject*>& _graphicsPool;
  Scene* _scene = nullptr;
  std::array<std::vector<PooledEffect>, kEffectKindCount> _effectsByKind;
  std::array<std::vector<FloatingNumber*>, kDigitCount> _digitsByValue;
};

}  // namespace bb
