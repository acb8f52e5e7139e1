/*
 * Starts a level file in a level scene and answers that scene's questions about it while it runs.
 * The visit record made by playLevelFile travels with the scene, and the other functions read it
 * back; a scene without one plays its own level. Leaving and restarting hand the same record to
 * the scene loader again.
 */
#include "progress/PlayLevelFile.h"

#include <filesystem>

#include "platform/core/LevelFiles.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "progress/ProgressKeys.h"

namespace bb {

void playLevelFile(SceneLoader& scenes, const std::string& levelFile, std::string returnScene, std::string title) {
  std::error_code error;
  // Made absolute once, here, so that later reads and restarts do not depend on the working
  // folder.
  std::filesystem::path path = std::filesystem::absolute(levelFile, error);
  // Without a working folder the path is tried as given; the load reports it.
  if (error) path = levelFile;
  scenes.loadLevelVisit(levelBuildIndex(kLevelFileSlot), {path.string(), std::move(returnScene), std::move(title), {}});
}

std::string playedLevelFileName(const Scene& scene) {
  if (!scene.levelVisit()) return {};
  return std::filesystem::path(scene.levelVisit()->levelFile).filename().string();
}

std::string playedLevelTitle(const Scene& scene) {
  if (!scene.levelVisit()) return {};
  const LevelVisit& visit = *scene.levelVisit();
  // Without a title, "/levels/castle.json" is shown as "castle".
  return visit.title.empty() ? std::filesystem::path(visit.levelFile).stem().string() : visit.title;
}

std::optional<int32_t> playedLevelTarget(const Scene& scene) {
  LevelFiles* files = scene.services().levelFiles;
  if (!scene.levelVisit() || !files) return std::nullopt;
  return files->read(scene.levelVisit()->levelFile).targetScore;
}

bool leaveLevelFile(Scene& scene) {
  if (!scene.levelVisit()) return false;
  // The result tells whether this was a level file, even when there is no loader to act on it.
  if (SceneLoader* scenes = scene.services().scenes) scenes->endLevelVisit(*scene.levelVisit());
  return true;
}

void restartLevel(Scene& scene) {
  SceneLoader* scenes = scene.services().scenes;
  if (!scenes) return;
  if (scene.levelVisit()) {
    scenes->loadLevelVisit(scene.buildIndex(), *scene.levelVisit());
  } else {
    scenes->loadScene(scene.buildIndex());
  }
}

}  // namespace bb
