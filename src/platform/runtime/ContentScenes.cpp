#include "platform/runtime/ContentScenes.h"

#include "platform/content/ContentLibrary.h"
#include "platform/core/Scene.h"

namespace bb {

void ContentScenes::replaceLevel(int level, std::string levelFile) {
  _replacedIndex = level + 1;
  _levelFile = std::move(levelFile);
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
  if (_replacedIndex == scene.buildIndex()) {
    problems = _content->buildScene(scene, entry->file, _levelFile);
  } else {
    problems = _content->buildScene(scene, entry->file);
  }
  return problems.empty();
}

}  // namespace bb
