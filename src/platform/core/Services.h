#pragma once
#include <string_view>

#include "platform/core/LevelVisit.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace bb {

class Input;
class AudioDevice;
class SettingsStore;
class Assets;
class LevelFiles;

// Scene changes are requested during a frame and happen at its end.
class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  virtual void loadScene(int buildIndex) = 0;
  virtual void loadScene(std::string_view name) = 0;
  // Loads the level scene `buildIndex` built with visit.levelFile instead of
  // its own level file; the scene sees the visit (Scene::levelVisit). When
  // the file cannot be played, the way back is taken at once, with the
  // problems in visit.failure.
  virtual void loadLevelVisit(int buildIndex, LevelVisit visit) = 0;
  // Loads visit.returnScene, which sees the visit it ends
  // (Scene::returnedFrom) and can pick up where the player left it.
  virtual void endLevelVisit(LevelVisit visit) = 0;
  virtual int currentBuildIndex() const = 0;
};

class Application {
 public:
  virtual ~Application() = default;
  virtual void quit() = 0;
  // Blocks the main thread (headless runs record the wait instead of sleeping).
  virtual void blockingWait(int milliseconds) = 0;
  // Full screen or a window. The window driver follows the request within a
  // frame (and F11 changes it too); headless runs only keep it.
  virtual void setFullscreen(bool on) = 0;
  virtual bool fullscreen() const = 0;
};

struct Screen {
  int width = 1280;
  int height = 720;
};

// The one services object: what behaviours reach besides their scene.
struct Services {
  Time time;
  Random gameplayRandom{1};
  Random cosmeticRandom{2};
  Screen screen;
  Input* input = nullptr;
  AudioDevice* audio = nullptr;
  SettingsStore* store = nullptr;
  SceneLoader* scenes = nullptr;
  Application* app = nullptr;
  Assets* assets = nullptr;
  LevelFiles* levelFiles = nullptr;  // null when the run reads no level files of the player's
};

}  // namespace bb
