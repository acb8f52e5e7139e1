#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/BuildList.h"
#include "platform/content/ContentAssets.h"
#include "platform/content/Defs.h"
#include "platform/content/LevelFormat.h"
#include "platform/content/Problems.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/Math.h"

namespace bb {

class GameObject;
class Scene;

// The game's content under one root folder (see docs/content-format.md):
// build.json, scenes/, levels/, templates/, physics.json, art/ and audio/.
// Makes scenes from their files and copies templates into running scenes.
// Templates and physics.json are read once and kept; level files are read
// through the game's level format (registerLevelFormat).
class ContentLibrary : public TemplateSource {
 public:
  explicit ContentLibrary(std::filesystem::path root);
  ContentLibrary(const ContentLibrary&) = delete;
  ContentLibrary& operator=(const ContentLibrary&) = delete;

  const std::filesystem::path& root() const { return _root; }
  ContentAssets& assets() { return _assets; }

  // Scans the art and reads build.json; the problems of both.
  std::vector<std::string> load();
  const BuildList& buildList() const { return _buildList; }

  // Fills `scene` from a scene file (a path under the root, such as
  // "scenes/level3.json"): collision layers, objects, level bricks and
  // overrides, references resolved, then every root's creation hook in
  // order, and Scene::instantiate served from the templates. Returns the
  // problems; when there are any, nothing was created and the scene must be
  // thrown away. A `levelFile` (any path) stands in for the scene's own
  // level, so a designer can play a level file before it joins the game.
  // The scene becomes the one whose assets ContentAssets keeps.
  std::vector<std::string> buildScene(Scene& scene, const std::string& file, const std::string& levelFile = {});

  // Builds without running any creation hook (content checks).
  void populate(Scene& scene, const std::string& file, Problems& problems);

  // A copy of a template at a world position and rotation (degrees), its
  // creation hook run. Null (problem logged) for an unknown or broken one.
  GameObject* instantiate(Scene& scene, std::string_view templateName, Vec3 position, Vec3 eulerDegrees);
  // Copies instantiate() could not make (a missing or broken template):
  // content problems found while the game runs.
  size_t failedCopies() const { return _failedCopies; }
  // Makes Scene::instantiate use instantiate() above.
  void installInstantiator(Scene& scene);

  // A scene file with its includes merged and its level read.
  std::optional<SceneDef> readScene(const std::string& file, Problems& problems);
  // A level file, read by the game's level format; null when it cannot be
  // read or the game has no level format.
  std::shared_ptr<const LevelData> readLevel(const std::string& file, Problems& problems);
  // The game's level format; null when it registered none.
  LevelFormat* levelFormat();
  const PhysicsLayersDef& physics(Problems& problems);

  const TemplateDef* findTemplate(std::string_view name, Problems& problems) override;
  bool templateExists(std::string_view name) const override;
  std::vector<std::string> templateNames() const override;

  // Every *.json under a content folder ("scenes"), as root-relative paths.
  std::vector<std::string> filesIn(const std::string& folder) const;

 private:
  struct CachedTemplate {
    std::optional<TemplateDef> def;
    std::vector<std::string> problems;
  };

  std::optional<SceneDef> readSceneFile(const std::string& file, Problems& problems, std::vector<std::string>& stack);
  std::vector<GameObject*> buildInto(Scene& scene, const SceneDef& def, Problems& problems);
  std::vector<std::string> layerNames(Scene& scene, Problems& problems);

  std::filesystem::path _root;
  ContentAssets _assets;
  BuildList _buildList;
  std::map<std::string, CachedTemplate, std::less<>> _templates;
  std::optional<PhysicsLayersDef> _physics;
  std::vector<std::string> _physicsProblems;
  std::unique_ptr<LevelFormat> _levelFormat;
  bool _levelFormatMade = false;
  size_t _failedCopies = 0;
};

}  // namespace bb
