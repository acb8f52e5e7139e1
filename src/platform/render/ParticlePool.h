#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace bb {

struct Particle {
  Vec2 position{};  // world units, or local to the emitter in local space
  Vec2 velocity{};  // units per second
  float age = 0;
  float lifetime = 1;
  float size = 1;  // diameter in world units at birth
  Color color{};
  uint32_t serial = 0;  // emission count when born (trails alternate colour sets by it)
};

// A fixed block of particles: capacity is set once, spawning when full
// fails, and dead particles are removed by moving the last one into their
// place, so a frame never allocates.
class ParticlePool {
 public:
  void setCapacity(size_t capacity);
  size_t capacity() const { return _particles.size(); }
  size_t size() const { return _alive; }
  bool empty() const { return _alive == 0; }
  bool full() const { return _alive == _particles.size(); }

  // A fresh slot (reset), or null when the pool is full.
  Particle* spawn();
  void clear() { _alive = 0; }

  Particle* begin() { return _particles.data(); }
  Particle* end() { return _particles.data() + _alive; }
  const Particle* begin() const { return _particles.data(); }
  const Particle* end() const { return _particles.data() + _alive; }

  // Ages every particle by dt, calls `step(particle)` on the living ones and
  // drops those past their lifetime.
  template <class Step>
  void advance(float dt, Step step) {
    for (size_t i = 0; i < _alive;) {
      Particle& p = _particles[i];
      p.age += dt;
      if (p.age >= p.lifetime) {
        p = _particles[--_alive];
        continue;
      }
      step(p);
      ++i;
    }
  }

 private:
  std::vector<Particle> _particles;
  size_t _alive = 0;
};

}  // namespace bb
