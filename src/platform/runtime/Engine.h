#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/DrivenApp.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"

namespace bb {

class Scene;
class SceneSource;
class RenderBackend;
class WorldRenderer;
class ImguiSkinLibrary;
struct InputFrame;

// The running game: the services, the loaded scene and the frame. Drivers
// (a window, or the headless driver) feed it input and time, and ask it to
// draw. Scene loads requested during a frame happen at the end of it.
class Engine final : public DrivenApp, public SceneLoader, public Application {
 public:
  Engine(SceneSource& scenes, Assets& assets, SettingsStore& store, uint64_t seed);
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Opens the first scene, a level scene played from a file when `visit`
  // says so; false (problems reported) when it cannot load.
  bool start(int buildIndex, std::optional<LevelVisit> visit = {});
  // Unloads the scene (before the audio device and store go away).
  void shutdown();

  // One frame's logic: the input snapshot, the retained UI's pointer
  // handling, the game logic and the immediate-mode interface pass.
  void frame(const InputFrame& input, float realDelta) override;
  // Draws the frame through `backend` (world, light map, UI).
  void draw(RenderBackend& backend) override;
  // The end of the frame, after it was drawn: a scene change asked for
  // during it happens now (so the splash is on screen while the menu loads).
  void endFrame() override;

  // The application lost focus or was minimised (true), or came back.
  void applicationPause(bool paused);

  bool quitRequested() const override { return _quit; }
  bool failed() const override { return _failed; }

  Services& services() { return _services; }
  Input& input() { return _input; }
  Scene* scene() { return _scene.get(); }
  uint64_t scenesOpened() const override { return _scenesOpened; }
  SceneSource& sceneSource() { return *_scenes; }
  void setScreen(Screen screen) override { _services.screen = screen; }
  Screen screen() const { return _services.screen; }
  // The sound output; set before start() (it may need the engine's time).
  void setAudioDevice(AudioDevice& audio) { _services.audio = &audio; }
  // The sprite point lights are drawn with (the game names it; without one
  // they draw as a built-in radial gradient).
  void setLightSprite(std::string name) { _lightSprite = std::move(name); }
  // The player's own level files (the game names their folder).
  void setLevelFiles(LevelFiles& files) { _services.levelFiles = &files; }
  // The skins of the immediate-mode screens, kept across scenes.
  void setSkins(ImguiSkinLibrary& skins) { _skins = &skins; }

  // SceneLoader
  void loadScene(int buildIndex) override;
  void loadScene(std::string_view name) override;
  void loadLevelVisit(int buildIndex, LevelVisit visit) override;
  void endLevelVisit(LevelVisit visit) override;
  int currentBuildIndex() const override;
  // Application
  void quit() override { _quit = true; }
  void blockingWait(int milliseconds) override;
  void setFullscreen(bool on) override;
  bool fullscreen() const override { return _fullscreen; }
  void followFullscreen(bool on) override { _fullscreen = on; }
  // Told of every change of setFullscreen after it (the game remembers it).
  void onFullscreenChange(std::function<void(bool)> listener) { _fullscreenListener = std::move(listener); }
  void deferWaits() override { _deferWaits = true; }
  int takeDeferredWait() override { return std::exchange(_deferredWait, 0); }
  // Headless runs note blocking waits instead of sleeping.
  void setRecordWaits(bool record) { _recordWaits = record; }
  struct Wait {
    int frame;
    int milliseconds;
  };
  const std::vector<Wait>& waits() const { return _waits; }

 private:
  // A scene to open, with what it is told about level visits.
  struct SceneOpening {
    int buildIndex = 0;
    std::optional<LevelVisit> visit;
    std::optional<LevelVisit> returnedFrom;
  };
  // The problems of a scene that cannot load are reported and, when it was
  // to play a level visit, added to `problems`.
  bool open(SceneOpening opening, std::string* problems = nullptr);
  // Both report a scene that is not in the list.
  bool hasScene(int buildIndex) const;
  int indexOfScene(std::string_view name) const;

  SceneSource* _scenes;
  Services _services;
  Input _input;
  FrameLoop _loop;
  std::unique_ptr<Scene> _scene;
  std::optional<SceneOpening> _pendingLoad;
  std::unique_ptr<WorldRenderer> _worldRenderer;
  RenderBackend* _rendererBackend = nullptr;
  std::string _lightSprite;
  ImguiSkinLibrary* _skins = nullptr;
  uint64_t _scenesOpened = 0;
  bool _quit = false;
  bool _failed = false;
  bool _recordWaits = false;
  bool _deferWaits = false;
  int _deferredWait = 0;  // milliseconds asked for since the driver last took them
  bool _fullscreen = false;
  std::function<void(bool)> _fullscreenListener;
  std::vector<Wait> _waits;
};

}  // namespace bb
