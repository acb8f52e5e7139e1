/*
 * Leaves a trail of particles behind a moving object. Each simulate() first ages and moves the
 * particles in the pool, then spawns new ones along the path covered since the previous call.
 * draw() and bounds() work out sizes from age and serial on the spot, leaving the pool unchanged.
 */
#include "platform/render/LegacyEmitter.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/render/ColorAnimator.h"
#include "platform/render/Placement.h"
#include "platform/render/WorldBatch.h"

namespace bb {

LegacyEmitter::LegacyEmitter() : Renderer(/*simulates=*/true) {}

void LegacyEmitter::onCreate() {
  if (_pool.capacity() != static_cast<size_t>(_maxParticles)) _pool.setCapacity(_maxParticles);
  _animators = gameObject().getComponents<ColorAnimator>();
}

void LegacyEmitter::onEnable() {
  Renderer::onEnable();
  // A re-activated emitter must not read the jump since it was last seen
  // as its own speed.
  _hasLastPosition = false;
}

void LegacyEmitter::setMaxParticles(int count) {
  _maxParticles = std::max(count, 0);
  if (_pool.capacity() != 0) _pool.setCapacity(_maxParticles);  // else made on creation
}

const ColorAnimator* LegacyEmitter::animatorFor(uint32_t serial) const {
  if (_animators.empty()) return nullptr;
  // With two animators, serials 0, 2, 4 take the first and 1, 3, 5 the second.
  return _animators[serial % _animators.size()];
}

Color LegacyEmitter::colorOf(const Particle& p) const {
  const ColorAnimator* animator = animatorFor(p.serial);
  return animator ? animator->evaluate(p.age / p.lifetime) : Color{};
}

float LegacyEmitter::sizeOf(const Particle& p) const {
  const ColorAnimator* animator = animatorFor(p.serial);
  const float grow = animator ? animator->sizeGrow() : 0.f;
  // Growth goes by seconds, not by share of lifetime: size 0.1 with grow 0.5 is 0.2 at age 2.
  return std::max(p.size * (1 + grow * p.age), 0.f);
}

void LegacyEmitter::simulate(float dt) {
  if (dt <= 0) return;  // paused: the trail holds still
  const Vec2 here = transform().position().xy();
  const Vec2 from = _hasLastPosition ? _lastPosition : here;
  const Vec2 emitterVelocity = (here - from) * (1 / dt);
  _lastPosition = here;
  _hasLastPosition = true;

  // Runs before spawning, as new particles get their part of this frame's motion below, and before
  // the _emit test, so a stopped emitter's trail still dies out.
  _pool.advance(dt, [dt](Particle& p) { p.position = p.position + p.velocity * dt; });
  if (!_emit) return;

  Random& random = services().cosmeticRandom;
  _emitDebt += random.range(_minEmission, _maxEmission) * dt;
  // The fraction carries over: 50 per second at dt 0.015 owes 0.75, so none spawn; the next frame
  // owes 1.5, spawns one and keeps 0.5.
  const int count = static_cast<int>(_emitDebt);
  _emitDebt -= static_cast<float>(count);
  const Vec2 inherited = emitterVelocity * _emitterVelocityScale;
  for (int i = 0; i < count; ++i) {
    Particle* p = _pool.spawn();
    // When the pool is full the rest of the count is dropped; it has already left the debt, so no
    // burst follows.
    if (!p) break;
    // Spread along the path moved this frame, with the matching age, so a
    // fast ball leaves a continuous trail rather than clumps.
    const float along = static_cast<float>(i + 1) / static_cast<float>(count);
    // The floor keeps colorOf() from dividing by zero.
    p->lifetime = std::max(random.range(_minEnergy, _maxEnergy), 1e-3f);
    p->size = random.range(_minSize, _maxSize);
    p->velocity =
        _worldVelocity + inherited +
        Vec2{random.range(-_randomVelocity.x, _randomVelocity.x), random.range(-_randomVelocity.y, _randomVelocity.y)};
    // With count 2 the ages are dt/2 and 0, the last born right at `here`.
    p->age = (1 - along) * dt;
    p->position = from + (here - from) * along + p->velocity * p->age;
    p->serial = _emitted++;
  }
}

Rect LegacyEmitter::bounds() const {
  if (_pool.empty()) return {};
  Rect box{0, 0, -1, -1};
  float largest = 0;
  for (const Particle& p : _pool) {
    extend(box, p.position);
    largest = std::max(largest, sizeOf(p));
  }
  const float margin = largest * 0.5f;
  return {box.x - margin, box.y - margin, box.w + 2 * margin, box.h + 2 * margin};
}

void LegacyEmitter::draw(WorldBatch& batch) {
  if (_pool.empty()) return;
  const TextureId texture = batch.textureOr(_sprite, BuiltinTexture::RadialGradient);
  if (!texture) return;
  for (const Particle& p : _pool) {
    const float size = sizeOf(p);
    if (size > 0) batch.square(texture, _blend, p.position, size, colorOf(p));
  }
}

}  // namespace bb
