/*
 * Keeps living particles packed at the front of one block, so spawning takes the next slot.
 */
#include "platform/render/ParticlePool.h"

namespace bb {

void ParticlePool::setCapacity(size_t capacity) {
  _particles.resize(capacity);
  _alive = std::min(_alive, capacity);
}

Particle* ParticlePool::spawn() {
  if (_alive == _particles.size()) return nullptr;
  Particle& p = _particles[_alive++];
  p = Particle{};
  return &p;
}

}  // namespace bb
