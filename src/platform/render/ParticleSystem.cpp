/*
 * Runs one particle effect from emission to drawing. play() starts a cycle clock; simulate() first
 * moves the live particles, then turns the elapsed time into emit() calls, so newborn particles
 * don't move until the next step. Positions are kept in the space given by _space, and bounds()
 * and draw() map them through one Placement when it is Local.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/render/Placement.h"
#include "platform/render/WorldBatch.h"

namespace bb {

// Two keys at the same time make a hard step: at that time the earlier colour is returned, just
// after it the later one.
Color Gradient::evaluate(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const GradientKey& a = keys[i - 1];
      const GradientKey& b = keys[i];
      const float span = b.time - a.time;
      // Here a.time < t <= b.time: with keys at 0.2 and 0.6, t = 0.3 mixes in a quarter of b.
      return lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.f);
    }
  }
  return keys.back().color;
}

namespace {
Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

ParticleSystem::ParticleSystem() : Renderer(/*simulates=*/true) {}

void ParticleSystem::onCreate() {
  // play() and emit() call this each time, so the pool is resized only on a mismatch.
  if (_pool.capacity() != static_cast<size_t>(_maxParticles)) _pool.setCapacity(_maxParticles);
}

void ParticleSystem::onEnable() {
  Renderer::onEnable();
  if (_playOnAwake) play();
}

void ParticleSystem::onDisable() {
  Renderer::onDisable();
  // This also ends playback, so enabling again restarts emission only if _playOnAwake is set.
  clear();
}

void ParticleSystem::setMaxParticles(int count) {
  // A negative count would wrap to a huge number in the size_t cast of onCreate().
  _maxParticles = std::max(count, 0);
  if (_pool.capacity() != 0) _pool.setCapacity(_maxParticles);  // else made on creation
}

void ParticleSystem::play() {
  onCreate();  // the pool exists even when played before the object is created
  _playing = true;
  _cycleTime = 0;
  _emitDebt = 0;
}

void ParticleSystem::stop() { _playing = false; }

void ParticleSystem::clear() {
  _playing = false;
  _pool.clear();
}

void ParticleSystem::emit(int count) {
  onCreate();
  for (int i = 0; i < count; ++i) spawnOne();
}

bool ParticleSystem::isPlaying() const { return (_playing && _emissionEnabled) || !_pool.empty(); }

Vec2 ParticleSystem::toWorld(Vec2 p) const {
  return _space == SimulationSpace::Local ? Placement::of(transform()).apply(p) : p;
}

void ParticleSystem::spawnOne() {
  Particle* p = _pool.spawn();
  if (!p) return;
  Random& random = services().cosmeticRandom;
  // The floor keeps the age / lifetime division in draw() away from zero.
  p->lifetime = std::max(random.range(_startLifetime.min, _startLifetime.max), 1e-3f);
  p->size = random.range(_startSize.min, _startSize.max);
  p->color = _startColor;
  p->serial = _emitted++;
  const float speed = random.range(_startSpeed.min, _startSpeed.max);

  Vec2 offset{};
  Vec2 direction{0, 1};
  switch (_shape) {
    case ParticleShape::Point:
      direction = rotated({1, 0}, random.range(0.f, 360.f));
      break;
    case ParticleShape::Circle: {
      const float angle = random.range(0.f, 360.f);
      direction = rotated({1, 0}, angle);
      // The square root spreads particles evenly: a value of 0.25 gives half the radius, and that
      // inner disc holds a quarter of the area.
      offset = direction * (_shapeRadius * std::sqrt(random.value()));
      break;
    }
    case ParticleShape::Cone: {
      const float len = _shapeDirection.length();
      const Vec2 axis = len > 0 ? _shapeDirection * (1 / len) : Vec2{0, 1};
      direction = rotated(axis, random.range(-_shapeAngle, _shapeAngle));
      break;
    }
  }

  if (_space == SimulationSpace::Local) {
    p->position = offset;
    p->velocity = direction * speed;
  } else {
    // Born where the object is, moving along its turned axes.
    const float angle = transform().rotationZ();
    // Only rotation and translation apply here; object scale affects local particles alone,
    // through Placement.
    p->position = transform().position().xy() + rotated(offset, angle);
    p->velocity = rotated(direction, angle) * speed;
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;  // paused: particles hold still
  const float fall = _gravity * dt;
  _pool.advance(dt, [&](Particle& p) {
    // Velocity changes before position: from rest, gravity 10 and dt 0.1 give velocity -1 and a
    // move of -0.1.
    p.velocity.y -= fall;
    p.position = p.position + p.velocity * dt;
  });

  if (!_playing) return;
  const float duration = std::max(_duration, 1e-3f);
  float from = _cycleTime;
  float to = _cycleTime + dt;
  // Each lap covers one cycle's share of the step. With duration 1, clock 0.9 and dt 0.3, the laps
  // cover 0.9 to 1 and 0 to 0.2.
  while (_playing) {
    const float end = std::min(to, duration);
    if (_emissionEnabled) {
      for (const ParticleBurst& burst : _bursts) {
        // The half-open interval fires a burst on a step boundary once, not twice.
        if (burst.time >= from && burst.time < end) emit(burst.count);
      }
      // The fraction carries over: rate 10 and steps of 0.25 emit 2, keep 0.5, then emit 3.
      _emitDebt += _rateOverTime * (end - from);
      const int whole = static_cast<int>(_emitDebt);
      _emitDebt -= static_cast<float>(whole);
      emit(whole);
    }
    if (to < duration) {
      _cycleTime = to;
      break;
    }
    if (!_looping) {
      _playing = false;
      break;
    }
    from = 0;
    to -= duration;
    _cycleTime = 0;
  }
}

Rect ParticleSystem::bounds() const {
  if (_pool.empty()) return {};
  Rect box{0, 0, -1, -1};
  float largest = 0;
  const bool local = _space == SimulationSpace::Local;
  const Placement place = local ? Placement::of(transform()) : Placement{};
  for (const Particle& p : _pool) {
    extend(box, local ? place.apply(p.position) : p.position);
    largest = std::max(largest, p.size);
  }
  // Size changes linearly, so its peak is at one end of life; half of it is the radius.
  const float margin = largest * std::max({_sizeOverLifetime.x, _sizeOverLifetime.y, 0.f}) * 0.5f;
  return {box.x - margin, box.y - margin, box.w + 2 * margin, box.h + 2 * margin};
}

void ParticleSystem::draw(WorldBatch& batch) {
  if (_pool.empty()) return;
  const TextureId texture = batch.textureOr(_sprite, BuiltinTexture::RadialGradient);
  if (!texture) return;
  const bool local = _space == SimulationSpace::Local;
  const Placement place = local ? Placement::of(transform()) : Placement{};
  const bool tinted = !_colorOverLifetime.keys.empty();
  for (const Particle& p : _pool) {
    const float t = p.age / p.lifetime;
    const float size = p.size * lerp(_sizeOverLifetime.x, _sizeOverLifetime.y, t);
    if (size <= 0) continue;
    const Color color = tinted ? multiply(p.color, _colorOverLifetime.evaluate(t)) : p.color;
    batch.square(texture, _blend, local ? place.apply(p.position) : p.position, size, color);
  }
}

}  // namespace bb
