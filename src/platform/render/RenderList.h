#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"

namespace bb {

class Camera;
class PointLight;
class Renderer;
class Scene;

// Per-scene registry of what the world pass draws: renderers in drawing
// order, cameras, lights. Components join while active (onEnable) and leave
// on onDisable or destruction, so drawing never scans the scene's objects.
// Its frame-end step advances particle systems and trails by game time.
class RenderList : public SceneSystem {
 public:
  static constexpr Color kDefaultAmbient{0.05f, 0.05f, 0.09f, 1};

  explicit RenderList(Scene& scene);

  void add(Renderer& renderer);
  void remove(Renderer& renderer);
  void add(Camera& camera);
  void remove(Camera& camera);
  void add(PointLight& light);
  void remove(PointLight& light);
  // A renderer's sorting order changed.
  void markUnsorted() { _sorted = false; }

  // By sorting order, ties in the order they joined.
  const std::vector<Renderer*>& renderers();
  const std::vector<Camera*>& cameras() const { return _cameras; }
  const std::vector<PointLight*>& lights() const { return _lights; }

  // True once any light has joined: from then on the scene is drawn through
  // the light map, even when every light is off or gone.
  bool usesLightMap() const { return _usesLightMap; }
  Color ambient() const { return _ambient; }
  void setAmbient(Color color) { _ambient = color; }

  void frameEnd(float dt, float unscaledDt) override;

 private:
  std::vector<Renderer*> _renderers;
  std::vector<Renderer*> _simulated;
  std::vector<Camera*> _cameras;
  std::vector<PointLight*> _lights;
  uint64_t _nextSerial = 1;
  bool _sorted = true;
  bool _usesLightMap = false;
  Color _ambient = kDefaultAmbient;
};

}  // namespace bb
