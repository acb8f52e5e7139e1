#pragma once
#include <optional>
#include <string>

#include "platform/runtime/SceneSource.h"

namespace bb {

class ContentLibrary;

// The scene list and scene files of the game's content folder. A level file
// from disk can stand in for one level (level designers try theirs this way).
class ContentScenes : public SceneSource {
 public:
  explicit ContentScenes(ContentLibrary& content) : _content(&content) {}

  // Level `level` (1-20) is played from `levelFile` instead of its own.
  void replaceLevel(int level, std::string levelFile);

  int sceneCount() const override;
  int buildIndexOf(std::string_view name) const override;
  std::string sceneName(int buildIndex) const override;
  bool populate(Scene& scene, std::vector<std::string>& problems) override;

 private:
  ContentLibrary* _content;
  std::optional<int> _replacedIndex;
  std::string _levelFile;
};

}  // namespace bb
