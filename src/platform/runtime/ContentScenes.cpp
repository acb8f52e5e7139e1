/*
 * Answers scene queries from the content library's build list and builds scenes from their files,
 * with the replacements registered here deciding which files are used. A replacement is looked up
 * in populate, so it does not touch scenes already built.
 */
#include "platform/runtime/ContentScenes.h"

#include "platform/content/ContentLibrary.h"
#include "platform/core/Scene.h"

namespace bb {

void ContentScenes::replaceScene(int buildIndex, std::string sceneFile) {
  _sceneFiles[buildIndex] = std::move(sceneFile);
}

void ContentScenes::replaceLevelScaffold(std::string scaffoldFile) { _levelScaffold = std::move(scaffoldFile); }

// Reads the scene file just to learn its level; an unreadable file gives the same empty string as
// a scene without one.
std::string ContentScenes::levelFileOf(const std::string& sceneFile) const {
  Problems problems;  // a broken file is reported when it is built
  const std::optional<SceneDef> def = _content->readScene(sceneFile, problems);
  return def && def->level ? def->level->file : std::string();
}

int ContentScenes::sceneCount() const { return static_cast<int>(_content->buildList().size()); }

int ContentScenes::buildIndexOf(std::string_view name) const { return _content->buildList().indexOf(name); }

std::string ContentScenes::sceneName(int buildIndex) const {
  const BuildList::Entry* entry = _content->buildList().at(buildIndex);
  return entry ? entry->name : std::string();
}

bool ContentScenes::populate(Scene& scene, std::vector<std::string>& problems) {
  const BuildList::Entry* entry = _content->buildList().at(scene.buildIndex());
  if (!entry) {
    problems.push_back("build.json: no scene at build index " + std::to_string(scene.buildIndex()));
    return false;
  }
  std::string file = entry->file;
  std::string levelFile = scene.levelVisit() ? scene.levelVisit()->levelFile : std::string();
  if (auto replaced = _sceneFiles.find(scene.buildIndex()); replaced != _sceneFiles.end()) {
    file = replaced->second;
  } else if (!_levelScaffold.empty()) {
    // A replacement for this very index has already won over the scaffold. A visit's level file
    // comes before the scene's own, and a scene with neither keeps its own scene file.
    if (levelFile.empty()) levelFile = levelFileOf(entry->file);
    if (!levelFile.empty()) file = _levelScaffold;
  }
  // Overwrites whatever the list held; an empty list means success.
  problems = _content->buildScene(scene, file, levelFile);
  return problems.empty();
}

}  // namespace bb
