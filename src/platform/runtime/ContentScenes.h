#pragma once
#include <map>
#include <string>

#include "platform/runtime/SceneSource.h"

namespace bb {

class ContentLibrary;

// The scene list and scene files of the game's content folder. A level file
// from disk stands in for a level scene's own when the scene plays a level
// visit (Scene::levelVisit), and variant files for the scenes of the older
// screens: build indices and names stay those of the list.
class ContentScenes : public SceneSource {
 public:
  explicit ContentScenes(ContentLibrary& content) : _content(&content) {}

  // Scene `buildIndex` is built from `sceneFile` instead of its own.
  void replaceScene(int buildIndex, std::string sceneFile);
  // Every level scene (a scene with a level file) is built from
  // `scaffoldFile` with its own level file.
  void replaceLevelScaffold(std::string scaffoldFile);

  int sceneCount() const override;
  int buildIndexOf(std::string_view name) const override;
  std::string sceneName(int buildIndex) const override;
  bool populate(Scene& scene, std::vector<std::string>& problems) override;

 private:
  // The level file a scene's own file names; empty for other scenes.
  std::string levelFileOf(const std::string& sceneFile) const;

  ContentLibrary* _content;
  std::map<int, std::string> _sceneFiles;
  std::string _levelScaffold;
};

}  // namespace bb
