/*
 * Registers the camera, sprite, light, particle and colour animation components with the content
 * keys they accept. Simple keys are bound straight to setters or to a list of names. Keys with a
 * richer JSON form go through the read functions above the registration: each fills an output
 * value, adds a problem at the offending JSON value and returns false when it can't be used.
 * describeRenderer adds the two keys that the sprite renderer and both particle types share.
 */
#include "platform/content/ComponentTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorAnimator.h"
#include "platform/render/LegacyEmitter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"
#include "platform/render/SpriteRenderer.h"

namespace bb {
namespace {

// One list for both ParticleSystem and LegacyEmitter, so the two accept the same words for
// "blend".
const std::vector<std::string> kBlendNames = {"alpha", "additive"};
// Each emitter allocates its whole pool up front.
constexpr FieldRange kParticleCounts{0, 1000};

// Needs only setEnabled and setSortingOrder on C. PointLight has an "enabled" key but no sorting
// order here, so it lists its own.
template <class C>
void describeRenderer(PartType<C>& type) {
  type.value("enabled", &C::setEnabled).value("sortingOrder", &C::setSortingOrder);
}

// A number (min = max) or [min, max].
bool readRange(const Value& v, FloatRange& out, FieldReader& reader) {
  Problems& problems = reader.problems();
  // A plain number gives a range of no width: 2 becomes {2, 2}, while [1, 3] becomes {1, 3}.
  if (v.isNumber()) {
    if (!decode(v, out.min, problems)) return false;
    out.max = out.min;
    return true;
  }
  Vec2 pair;
  // Tested before the Vec2 decode so that a string or an object gets the message that names both
  // accepted forms.
  if (!v.isArray()) {
    problems.add(v, expected("a number or [min, max]", v));
    return false;
  }
  if (!decode(v, pair, problems)) return false;
  // Equal ends pass, so [2, 2] means the same as 2, while [3, 1] is refused rather than swapped.
  if (pair.x > pair.y) {
    problems.add(v, "the minimum is above the maximum");
    return false;
  }
  out = {pair.x, pair.y};
  return true;
}

// [{ "time": 0..1, "color": colour }, ...] in time order.
bool readGradient(const Value& v, Gradient& gradient, FieldReader& context) {
  // An empty array is accepted and adds no keys. Keys are appended as they are read, so after a
  // false return the gradient may hold the ones before the mistake.
  if (!v.isArray()) {
    context.problems().add(v, expected("an array of { \"time\", \"color\" }", v));
    return false;
  }
  for (const Value& key : v.items()) {
    // Both find calls must succeed here, because the results are dereferenced without another test
    // below.
    if (!key.isObject() || !key.find("time") || !key.find("color")) {
      context.problems().add(key, expected("{ \"time\", \"color\" }", key));
      return false;
    }
    // The outcome isn't looked at, so a stray key does not stop this gradient key from being read.
    checkKeys(key, {"time", "color"}, context.problems());
    GradientKey k;
    if (!decode(*key.find("time"), k.time, context.problems()) ||
        !decode(*key.find("color"), k.color, context.problems())) {
      return false;
    }
    // Compares with the last key kept. Times 0, 0.5, 0.5, 1 pass, since two keys may share a time;
    // 0, 0.5, 0.3 stops at the third key.
    if (!gradient.keys.empty() && k.time < gradient.keys.back().time) {
      context.problems().add(key, "gradient keys must be in time order");
      return false;
    }
    gradient.keys.push_back(k);
  }
  return true;
}

// [{ "time": seconds, "count": n }, ...]
bool readBursts(const Value& v, std::vector<ParticleBurst>& bursts, FieldReader& context) {
  if (!v.isArray()) {
    context.problems().add(v, expected("an array of { \"time\", \"count\" }", v));
    return false;
  }
  // Unlike gradient keys, bursts are not checked for time order. They are kept in the order of the
  // file, and the first unreadable one ends the reading.
  for (const Value& item : v.items()) {
    if (!item.isObject() || !item.find("time") || !item.find("count")) {
      context.problems().add(item, expected("{ \"time\", \"count\" }", item));
      return false;
    }
    checkKeys(item, {"time", "count"}, context.problems());
    ParticleBurst burst;
    // Decoded into an int32_t of its own and then assigned, so the burst is only given a count
    // that was read successfully.
    int32_t count = 0;
    if (!decode(*item.find("time"), burst.time, context.problems()) ||
        !decode(*item.find("count"), count, context.problems())) {
      return false;
    }
    burst.count = count;
    bursts.push_back(burst);
  }
  return true;
}

bool readColorAnimation(const Value& v, std::vector<Color>& colors, FieldReader& context) {
  if (!decode(v, colors, context.problems())) return false;
  // kColorCount is an upper limit only: exactly that many colours pass, as do fewer or none, and
  // one more is reported with both numbers.
  if (colors.size() > ColorAnimator::kColorCount) {
    context.problems().add(
        v, "at most " + std::to_string(ColorAnimator::kColorCount) + " colours, got " + std::to_string(colors.size()));
    return false;
  }
  return true;
}

}  // namespace

void describeRenderTypes(ComponentTypes& types) {
  types.add<Camera>("Camera")
      .value("orthographicSize", &Camera::setOrthographicSize)
      .value("backgroundColor", &Camera::setBackgroundColor)
      .value("main", &Camera::setMain);

  // Held in a variable so that describeRenderer and the chain after it add their keys to the same
  // type.
  auto sprite = types.add<SpriteRenderer>("SpriteRenderer");
  describeRenderer(sprite);
  sprite.value("sprite", &SpriteRenderer::setSprite)
      .value("color", &SpriteRenderer::setColor)
      .named("drawMode", &SpriteRenderer::setDrawMode, {"simple", "tiled", "sliced"})
      .value("size", &SpriteRenderer::setSize)
      .value("flipX", &SpriteRenderer::setFlipX)
      .value("flipY", &SpriteRenderer::setFlipY);

  types.add<PointLight>("PointLight")
      .value("color", &PointLight::setColor)
      .value("range", &PointLight::setRange)
      .value("intensity", &PointLight::setIntensity)
      .value("enabled", &PointLight::setEnabled)
      .value("global", &PointLight::setGlobal);

  // Each parsed key pairs a reader with the setter for the type it fills: readRange makes a
  // FloatRange, readGradient a Gradient, readBursts a list of bursts. The three start ranges share
  // one reader, so a change to readRange changes what all of them accept.
  auto particles = types.add<ParticleSystem>("ParticleSystem");
  describeRenderer(particles);
  particles.value("duration", &ParticleSystem::setDuration)
      .value("looping", &ParticleSystem::setLooping)
      .value("playOnAwake", &ParticleSystem::setPlayOnAwake)
      .parsed("startLifetime", readRange, &ParticleSystem::setStartLifetime)
      .parsed("startSpeed", readRange, &ParticleSystem::setStartSpeed)
      .parsed("startSize", readRange, &ParticleSystem::setStartSize)
      .value("startColor", &ParticleSystem::setStartColor)
      .parsed("colorOverLifetime", readGradient, &ParticleSystem::setColorOverLifetime)
      .value("sizeOverLifetime", &ParticleSystem::setSizeOverLifetime)
      .value("gravity", &ParticleSystem::setGravity)
      .value("rateOverTime", &ParticleSystem::setRateOverTime)
      .parsed("bursts", readBursts, &ParticleSystem::setBursts)
      .named("shape", &ParticleSystem::setShape, {"point", "circle", "cone"})
      .value("shapeRadius", &ParticleSystem::setShapeRadius)
      .value("shapeAngle", &ParticleSystem::setShapeAngle)
      .value("shapeDirection", &ParticleSystem::setShapeDirection)
      .named("simulationSpace", &ParticleSystem::setSimulationSpace, {"world", "local"})
      .value("maxParticles", &ParticleSystem::setMaxParticles, kParticleCounts)
      .value("sprite", &ParticleSystem::setSprite)
      .named("blend", &ParticleSystem::setBlend, kBlendNames);

  auto emitter = types.add<LegacyEmitter>("LegacyEmitter");
  describeRenderer(emitter);
  emitter.value("emit", &LegacyEmitter::setEmit)
      .value("minSize", &LegacyEmitter::setMinSize)
      .value("maxSize", &LegacyEmitter::setMaxSize)
      .value("minEnergy", &LegacyEmitter::setMinEnergy)
      .value("maxEnergy", &LegacyEmitter::setMaxEnergy)
      .value("minEmission", &LegacyEmitter::setMinEmission)
      .value("maxEmission", &LegacyEmitter::setMaxEmission)
      .value("worldVelocity", &LegacyEmitter::setWorldVelocity)
      .value("randomVelocity", &LegacyEmitter::setRandomVelocity)
      .value("emitterVelocityScale", &LegacyEmitter::setEmitterVelocityScale)
      .value("maxParticles", &LegacyEmitter::setMaxParticles, kParticleCounts)
      .value("sprite", &LegacyEmitter::setSprite)
      .named("blend", &LegacyEmitter::setBlend, kBlendNames);

  types.add<ColorAnimator>("ColorAnimator")
      .parsed("colorAnimation", readColorAnimation, &ColorAnimator::setColorAnimation)
      .value("sizeGrow", &ColorAnimator::setSizeGrow);
}

}  // namespace bb
