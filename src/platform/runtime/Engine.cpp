/*
 * Connects a driver to the running scene: it sets up the services, opens scenes from the scene
 * source, advances the current one and draws it. Load requests are only stored, a later one
 * replacing an earlier one, and endFrame carries them out, so a request made by scene code does
 * not tear down the scene that code belongs to. Drivers call frame, draw and endFrame in that
 * order. There may be no scene at all, before start or after a failed load, so the code that uses
 * it checks first.
 */
#include "platform/runtime/Engine.h"

#include <chrono>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/audio/AudioDevice.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/imgui/ImguiSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/WorldRenderer.h"
#include "platform/runtime/SceneSource.h"
#include "platform/ui/UiSystem.h"

namespace bb {

// The services point back at this object as scene loader and application, which is how scene code
// reaches loadScene and quit. The two random generators are seeded differently, and drawing from
// the cosmetic one leaves the gameplay sequence alone.
Engine::Engine(SceneSource& scenes, Assets& assets, SettingsStore& store, uint64_t seed) : _scenes(&scenes) {
  _services.input = &_input;
  _services.store = &store;
  _services.assets = &assets;
  _services.scenes = this;
  _services.app = this;
  _services.gameplayRandom.reseed(seed);
  _services.cosmeticRandom.reseed(seed ^ 0x9e3779b97f4a7c15ULL);
}

Engine::~Engine() { shutdown(); }

bool Engine::start(int buildIndex, std::optional<LevelVisit> visit) { return open({buildIndex, std::move(visit), {}}); }

// Can run twice, as the destructor calls it again: resetting an empty pointer does nothing.
void Engine::shutdown() {
  _worldRenderer.reset();
  _scene.reset();
}

bool Engine::open(SceneOpening opening, std::string* problems) {
  const int buildIndex = opening.buildIndex;
  // A bad index fails while the current scene is still loaded. A failure in populate comes after
  // the old scene is gone and leaves none.
  if (buildIndex < 0 || buildIndex >= _scenes->sceneCount()) {
    logProblem("there is no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  // The old scene goes first: its sounds stop and its objects release what
  // they hold before the new one loads.
  _scene.reset();
  auto scene = std::make_unique<Scene>(_scenes->sceneName(buildIndex), buildIndex, _services);
  scene->setLevelVisit(std::move(opening.visit));
  scene->setReturnedFrom(std::move(opening.returnedFrom));
  std::vector<std::string> found;
  if (!_scenes->populate(*scene, found)) {
    for (const std::string& p : found) {
      logProblem(p);
      if (problems) *problems += (problems->empty() ? "" : "\n") + p;
    }
    return false;
  }
  // The scene becomes current only once it is fully built; on failure the local pointer discards
  // it.
  _scene = std::move(scene);
  ++_scenesOpened;
  if (auto* screens = _scene->findSystem<ImguiSystem>()) screens->setSkins(_skins);
  _loop.reset();
#if defined(__GLIBC__)
  // Reading a scene's files leaves megabytes of small freed blocks that the
  // allocator would keep for itself; they go back to the system.
  malloc_trim(0);
#endif
  return true;
}

void Engine::frame(const InputFrame& raw, float realDelta) {
  // The input's time step is capped but the loop gets the full one: with a maximum of 0.1, a
  // one-second stall reaches the input as 0.1 and the loop as 1.
  _input.update(raw, std::min(realDelta, _services.time.maximumDeltaTime));
  if (!_scene) return;
  if (_input.focusLost() || _input.minimised()) applicationPause(true);
  // Checked after the pause, so losing and regaining focus within one frame ends unpaused.
  if (_input.focusGained() || _input.restored()) applicationPause(false);
  if (_input.closeRequested()) quit();
  if (auto* ui = _scene->findSystem<UiSystem>()) ui->handleInput(_input);

  _loop.advance(*_scene, _services, realDelta);
  if (auto* screens = _scene->findSystem<ImguiSystem>()) screens->pass(_input, _services.screen);
}

void Engine::endFrame() {
  if (!_pendingLoad) return;
  // Taken out and cleared before opening, so a load requested while the new scene is being built
  // survives until the next endFrame.
  SceneOpening opening = std::move(*_pendingLoad);
  _pendingLoad.reset();
  // Copied because open consumes the opening, and the visit is needed again if it fails.
  std::optional<LevelVisit> visit = opening.visit;
  std::string problems;
  if (open(std::move(opening), &problems)) return;
  // A level file that cannot be played (the player's own, perhaps changed
  // on disk since it was chosen) sends the player back, told why.
  if (visit) {
    const int back = indexOfScene(visit->returnScene);
    visit->failure = std::move(problems);
    // The way back carries the visit as returnedFrom, not as a visit to play, and is tried once;
    // if it fails too, the engine quits as failed.
    if (back >= 0 && open({back, {}, std::move(visit)})) return;
  }
  _failed = true;
  _quit = true;
}

void Engine::draw(RenderBackend& backend) {
  if (!_scene) return;
  // The world renderer is made on the first draw and kept across scenes. It is bound to its
  // backend, so a different backend needs a new one, and the light sprite is looked up only at
  // that point.
  if (!_worldRenderer || _rendererBackend != &backend) {
    _worldRenderer = std::make_unique<WorldRenderer>(backend);
    if (!_lightSprite.empty()) _worldRenderer->setLightSprite(_services.assets->sprite(_lightSprite));
    _rendererBackend = &backend;
  }
  _worldRenderer->draw(*_scene);
  if (auto* ui = _scene->findSystem<UiSystem>()) ui->draw(backend, backend.outputSize());
  // The immediate-mode screens sit on top of everything else.
  if (auto* screens = _scene->findSystem<ImguiSystem>()) screens->draw(backend);
}

void Engine::applicationPause(bool paused) {
  if (_services.audio) _services.audio->setPaused(paused);
  if (_scene) _scene->sendApplicationPause(paused);
}

bool Engine::hasScene(int buildIndex) const {
  if (buildIndex >= 0 && buildIndex < _scenes->sceneCount()) return true;
  logProblem("asked to load scene " + std::to_string(buildIndex) + ", but the scene list has " +
             std::to_string(_scenes->sceneCount()));
  return false;
}

int Engine::indexOfScene(std::string_view name) const {
  const int index = _scenes->buildIndexOf(name);
  if (index < 0) logProblem("asked to load scene '" + std::string(name) + "', which is not in the scene list");
  return index;
}

void Engine::loadScene(int buildIndex) {
  // A request that fails the check leaves an earlier pending one in place.
  if (hasScene(buildIndex)) _pendingLoad = SceneOpening{buildIndex, {}, {}};
}

void Engine::loadScene(std::string_view name) {
  const int index = indexOfScene(name);
  if (index >= 0) _pendingLoad = SceneOpening{index, {}, {}};
}

void Engine::loadLevelVisit(int buildIndex, LevelVisit visit) {
  if (hasScene(buildIndex)) _pendingLoad = SceneOpening{buildIndex, std::move(visit), {}};
}

void Engine::endLevelVisit(LevelVisit visit) {
  const int index = indexOfScene(visit.returnScene);
  // The visit is moved only after its returnScene has been looked up.
  if (index >= 0) _pendingLoad = SceneOpening{index, {}, std::move(visit)};
}

void Engine::setFullscreen(bool on) {
  // Setting the current state again stops here, so the listener hears only real changes.
  if (on == _fullscreen) return;
  _fullscreen = on;
  if (_fullscreenListener) _fullscreenListener(on);
}

int Engine::currentBuildIndex() const { return _scene ? _scene->buildIndex() : -1; }

// Recording takes precedence over deferring, and neither sleeps. Deferred waits add up: 200 and
// 300 are taken by the driver as 500.
void Engine::blockingWait(int milliseconds) {
  if (_recordWaits) {
    _waits.push_back({_services.time.frameCount, milliseconds});
    return;
  }
  if (_deferWaits) {
    _deferredWait += milliseconds;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace bb
